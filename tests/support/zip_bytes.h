#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A zip written byte by byte, entries stored, so a test chooses every layout detail.
struct ZipSpecEntry {
    std::string name;
    std::string data;
    std::string extra = {};         // central directory extra field
    std::string entryComment = {};  // central directory file comment
};

std::string MakeZipBytes(const std::vector<ZipSpecEntry>& entries,
                         const std::string& archiveComment = {});

// Bytes whose CRC-32 is the given value: the prefix followed by four computed bytes.
std::string BytesWithCrc(uint32_t crc, const std::string& prefix = "rom");
