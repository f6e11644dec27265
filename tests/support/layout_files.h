#pragma once

#include <string>
#include <string_view>

#include "romdb/rom_layout.h"

// The layout of that name (RomLayout::name); fails the test when there is none.
const RomLayout& LayoutNamed(std::string_view name);

// A plain rom as a file in the layout would hold it: a header of the layout's kind put in front,
// the bytes interleaved or swapped. A rom in the SMD layout must be a whole number of 16 KiB
// blocks, one in an N64 order a whole number of four-byte words.
std::string InLayout(const RomLayout& layout, const std::string& plain);

// A plain rom of `size` bytes, not all alike, beginning with `start`.
std::string PlainRom(size_t size, std::string_view start = {});

// The first word of a Nintendo 64 rom in its own order.
inline constexpr std::string_view kN64FirstWord{"\x80\x37\x12\x40", 4};
