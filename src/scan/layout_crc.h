#pragma once

#include <cstddef>
#include <cstdint>

#include "romdb/rom_layout.h"

// What a file's first bytes and size told of its layout, and the CRC-32 of the plain rom inside.
struct LayoutCrc {
    const RomLayout* layout = nullptr;  // null when the file is in no known layout
    uint32_t plainCrc = 0;
};

// Takes the CRC-32 of the plain rom as the bytes of a file in a layout go by, in order.
class PlainCrc final {
public:
    explicit PlainCrc(const RomLayout& layout);
    PlainCrc(const PlainCrc&) = delete;
    PlainCrc& operator=(const PlainCrc&) = delete;

    void Feed(const unsigned char* data, size_t count) { m_stream.Feed(data, count); }
    // No layout when the file did not end on a whole unit of it.
    LayoutCrc Result() const;

private:
    const RomLayout& m_layout;
    uint32_t m_crc = 0;
    PlainStream m_stream;
};
