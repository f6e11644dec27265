#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "romdb/rom_layout.h"
#include "zip/rom_digester.h"

// What a file's first bytes and size told of its layout, and the CRC-32, size and wanted digests
// of the plain rom inside.
struct LayoutCrc {
    const RomLayout* layout = nullptr;  // null when the file is in no known layout
    uint32_t plainCrc = 0;
    RomHashes plain;
};

// Takes the CRC-32, size and wanted digests of the plain rom as the bytes of a file in a layout
// go by, in order.
class PlainCrc final {
public:
    explicit PlainCrc(const RomLayout& layout, WantedDigests wanted = {});
    PlainCrc(const PlainCrc&) = delete;
    PlainCrc& operator=(const PlainCrc&) = delete;

    void Feed(const unsigned char* data, size_t count) { m_stream.Feed(data, count); }
    // No layout when the file did not end on a whole unit of it.
    LayoutCrc Result();

private:
    const RomLayout& m_layout;
    uint32_t m_crc = 0;
    uint64_t m_size = 0;
    std::optional<RomDigester> m_digester;
    PlainStream m_stream;
};
