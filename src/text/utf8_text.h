#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Whether the text is well-formed UTF-8 (ASCII is).
bool IsUtf8(std::string_view text);

// Appends the code point (below U+110000) in UTF-8.
void AppendUtf8(std::string& out, uint32_t code);
