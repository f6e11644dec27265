#pragma once

#include <string_view>

// Whether the text is well-formed UTF-8 (ASCII is).
bool IsUtf8(std::string_view text);
