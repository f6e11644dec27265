#pragma once

#include <cstdint>
#include <string_view>

// Bit 11 of an entry's general purpose flags: its name is UTF-8. Without it, readers take a
// name beyond ASCII as code page 437.
inline constexpr uint16_t kFlagUtf8Name = 1 << 11;

// The flags an entry needs once it is named `name`: the UTF-8 flag set for a name beyond ASCII
// that is UTF-8 and cleared for one that is not, and left as it was for an ASCII name, which
// reads the same either way. The other bits are kept.
uint16_t FlagsForName(uint16_t flags, std::string_view name);
