#include "support/layout_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr size_t kSmdHalf = 8 * 1024;

std::string Header(const RomLayout& layout, size_t plainSize)
{
    std::string header(layout.headerSize, '\0');
    const std::string_view name = layout.name;
    if (name == "iNES") header.replace(0, 4, "NES\x1A");
    if (name == "fwNES") header.replace(0, 4, "FDS\x1A");
    if (name == "LYNX") header.replace(0, 4, "LYNX");
    if (name == "A7800") header.replace(1, 9, "ATARI7800");
    if (name == "SMD") {
        header[0] = static_cast<char>(plainSize / (2 * kSmdHalf));
        header[1] = '\x03';
        header[8] = '\xAA';
        header[9] = '\xBB';
    }
    return header;
}

}  // namespace

const RomLayout& LayoutNamed(std::string_view name)
{
    for (const RomLayout& layout : RomLayouts())
        if (layout.name == name) return layout;
    ADD_FAILURE() << "no layout " << name;
    throw std::invalid_argument("no such layout");
}

std::string InLayout(const RomLayout& layout, const std::string& plain)
{
    std::string body = plain;
    switch (layout.order) {
        case LayoutOrder::SmdBlocks:
            for (size_t block = 0; block + 2 * kSmdHalf <= plain.size(); block += 2 * kSmdHalf)
                for (size_t i = 0; i < kSmdHalf; ++i) {
                    body[block + i] = plain[block + 2 * i + 1];
                    body[block + kSmdHalf + i] = plain[block + 2 * i];
                }
            break;
        case LayoutOrder::Swap16:
            for (size_t i = 0; i + 2 <= plain.size(); i += 2) std::swap(body[i], body[i + 1]);
            break;
        case LayoutOrder::Swap32:
            for (size_t i = 0; i + 4 <= plain.size(); i += 4)
                for (size_t k = 0; k < 4; ++k) body[i + k] = plain[i + 3 - k];
            break;
        case LayoutOrder::AsIs:
            break;
    }
    return Header(layout, plain.size()) + body;
}

std::string PlainRom(size_t size, std::string_view start)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    bytes.replace(0, start.size(), start);
    return bytes;
}
