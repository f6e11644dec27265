#pragma once

#include <cstdint>
#include <string>

// One entry of a zip's central directory, as the zip reader found it.
struct ZipDirectoryEntry {
    std::string name;
    uint32_t crc = 0;
    uint64_t size = 0;

    bool operator==(const ZipDirectoryEntry&) const = default;
};
