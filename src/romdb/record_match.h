#pragma once

#include <optional>
#include <string>

#include "romdb/rom_hashes.h"

struct RomDatabase;

// The record a file of this CRC and size is: the first of the CRC's records whose size is the
// file's or is not given. -1 when there is none (a file of the CRC but another size is another
// rom), and the CRC's first record whatever its size when the file's size is not known.
int FindRecordOfSize(const RomDatabase& database, const std::string& crc,
                     std::optional<uint64_t> size);

// What the file's own digests say of the record its CRC and size found: the record's SHA-1 is
// compared when both are known, else its MD5.
struct DigestCheck {
    enum class Result { NotChecked, Matches, Differs };
    Result result = Result::NotChecked;
    const char* digestName = "";  // "SHA-1" or "MD5" once checked
};
DigestCheck CheckRecordDigest(const RomDatabase& database, size_t record, const RomHashes& file);

// Whether two files known by these hashes may be the same bytes: no size and no digest that
// both know differs.
bool MaySameContent(const RomHashes& a, const RomHashes& b);
