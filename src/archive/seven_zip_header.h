#pragma once

#include "archive/archive_listing.h"
#include "archive/byte_source.h"

// Lists a 7z archive from its header, without unpacking any file: the signature header at the
// start points at the header database near the end, which is either plain or itself packed
// (LZMA or LZMA2). Every offset and count is checked against the bytes there are, and a
// header is never unpacked to more than kMaxSevenZipHeader bytes, so a hostile archive costs
// bounded memory. Read errors of the file throw RomsiftError.
inline constexpr size_t kMaxSevenZipHeader = 64u << 20;
inline constexpr const char* kNotA7z = "not a 7z archive";

struct SevenZipListing {
    ArchiveListing listing;
    // Some file's CRC is not in the header (7z can leave it out): its data must be read.
    bool crcsMissing = false;
};

SevenZipListing ReadSevenZipListing(ByteSource& source);

// Whether the bytes begin with the 7z signature.
bool HasSevenZipSignature(std::string_view head);
