/*
 * Compares a file's size and digests with those of database records or of another file. A value
 * unknown on either side never counts as a difference.
 */
#include "romdb/record_match.h"

#include "romdb/rom_database.h"
#include "text/text_case.h"

int FindRecordOfSize(const RomDatabase& database, const std::string& crc,
                     std::optional<uint64_t> size)
{
    const int first = database.Find(crc);
    if (first < 0 || !size) return first;
    // Find gives the first record of the CRC; the others follow it.
    for (size_t at = static_cast<size_t>(first);
         at < database.crcTable.size() && EqualNoCase(database.crcTable[at], crc); ++at) {
        // With records of one CRC at 4 (size 100) and 5 (size 200), a file of 200 bytes gets 5.
        // Were record 4 without a size, it would be taken first.
        const auto recordSize = database.extras.Size(at);
        if (!recordSize || *recordSize == *size) return static_cast<int>(at);
    }
    return -1;
}

DigestCheck CheckRecordDigest(const RomDatabase& database, size_t record, const RomHashes& file)
{
    using Result = DigestCheck::Result;
    // Once both SHA-1s are known they decide alone, and the MD5s are not consulted even if the
    // SHA-1s differ.
    if (const auto sha1 = database.extras.Sha1(record); sha1 && file.sha1)
        return {*sha1 == *file.sha1 ? Result::Matches : Result::Differs, "SHA-1"};
    if (const auto md5 = database.extras.Md5(record); md5 && file.md5)
        return {*md5 == *file.md5 ? Result::Matches : Result::Differs, "MD5"};
    return {};
}

bool MaySameContent(const RomHashes& a, const RomHashes& b)
{
    return !(a.size && b.size && *a.size != *b.size) && !(a.sha1 && b.sha1 && *a.sha1 != *b.sha1) &&
           !(a.md5 && b.md5 && *a.md5 != *b.md5);
}
