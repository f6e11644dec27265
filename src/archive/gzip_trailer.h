#pragma once

#include <string_view>

#include "archive/archive_listing.h"
#include "archive/byte_source.h"

// Lists the one file of a gzip file without unpacking it: its CRC-32 and size (modulo 2^32)
// from the last 8 bytes, its name from the header's name field, or, where the header has none,
// the gzip file's own name without ".gz". Only the last member of a file of several is seen:
// gzip itself writes one. Read errors of the file throw RomsiftError.
inline constexpr const char* kNotAGzip = "not a gzip file";

ArchiveListing ReadGzipListing(ByteSource& source, std::string_view gzipFileName);
