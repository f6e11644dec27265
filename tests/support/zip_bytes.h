#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How an entry's CRC and sizes are stored: in its local header, or after its data in a data
// descriptor (flag bit 3) that begins with its optional signature or not.
enum class ZipDescriptor { None, Signed, Unsigned };

// A zip written byte by byte, entries stored, so a test chooses every layout detail.
struct ZipSpecEntry {
    std::string name;
    std::string data;
    std::string extra = {};         // central directory extra field
    std::string entryComment = {};  // central directory file comment
    ZipDescriptor descriptor = ZipDescriptor::None;
    std::string localName = {};  // the local header's name, when it differs from `name`
};

std::string MakeZipBytes(const std::vector<ZipSpecEntry>& entries,
                         const std::string& archiveComment = {});

// Bytes whose CRC-32 is the given value: the prefix followed by four computed bytes.
std::string BytesWithCrc(uint32_t crc, const std::string& prefix = "rom");
// The same, of the size given (the prefix padded with zero bytes), as a DAT's record has it.
std::string SizedBytesWithCrc(uint32_t crc, size_t size, const std::string& prefix = "rom");
