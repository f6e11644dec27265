/*
 * Finds the database record a scanned file is, from its CRC, its size and the digests taken, and
 * tells whether it repeats a rom already listed. The digests DigestsToTake picks bound the rest:
 * one absent from a file's hashes is neither compared nor searched by. Without digests, CRC and
 * size decide alone.
 */
#include "scan/rom_identity.h"

#include "app/session.h"
#include "romdb/record_match.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "scan/rom_hashes_of_file.h"
#include "text/text_format.h"

WantedDigests DigestsToTake(const Session& session, const RomDatabase& database)
{
    // Records known by a digest alone are found only by hashing.
    WantedDigests wanted{.sha1 = !database.sha1Index.empty(), .md5 = !database.md5Index.empty()};
    if (session.options.verifyWithSha1) {
        wanted.sha1 = true;
        wanted.md5 = wanted.md5 || database.extras.AnyMd5WithoutSha1();
    }
    return wanted;
}

bool SameAsListedHolder(Session& session, const std::string& crc, const RomHashes& hashes,
                        CrcBuffer& buffer)
{
    const ListedRoms& list = session.romList;
    RomHashes holder = list.HolderHashes(crc);
    // Only what the new file has and the holder lacks is read: with both digests taken and a
    // holder knowing its SHA-1, just the MD5.
    const WantedDigests lacking{.sha1 = hashes.sha1 && !holder.sha1,
                                .md5 = hashes.md5 && !holder.md5};
    if (lacking.Any()) {
        // Listed before digests were taken (or without them): its file is read now; one that
        // cannot be read is taken as the scan found it.
        for (const RomRowView row : list.Rows()) {
            // The first row with this CRC that is no duplicate is the holder; the loop ends there
            // even when its file cannot be read.
            if (row.icon == kKindDuplicate || row.crc != crc) continue;
            if (const auto read =
                    RomHashesOfFile(std::string(row.location), session.currentFormat.extensionText,
                                    lacking, &buffer, crc)) {
                // Only gaps are filled; the size and digests already listed stay as they were.
                if (!holder.sha1) holder.sha1 = read->sha1;
                if (!holder.md5) holder.md5 = read->md5;
            }
            break;
        }
    }
    return MaySameContent(hashes, holder);
}

int RecordOfFile(const Session& session, const RomDatabase& database, const std::string& crc,
                 const RomHashes& hashes, std::optional<VerifiedFacts>* facts)
{
    const int record = FindRecordOfSize(database, crc, hashes.size);
    // Past this line facts is written through, so it may be null only when neither digest was
    // taken.
    if (!hashes.sha1 && !hashes.md5) return record;
    VerifiedFacts& found = facts->emplace();
    found.hashes = hashes;
    // Reached with Verify off too: such records have no CRC to be found by.
    if (record < 0 && database.HasHashOnlyRecords()) {
        const int byDigest = database.FindByDigest(hashes);
        found.verified = byDigest >= 0;
        if (byDigest >= 0) return byDigest;
    }
    if (record < 0 || !session.options.verifyWithSha1) return record;
    const size_t at = static_cast<size_t>(record);
    const DigestCheck check = CheckRecordDigest(database, at, hashes);
    found.verified = check.result == DigestCheck::Result::Matches;
    // A check that neither matches nor differs keeps the record, with verified left false.
    if (check.result != DigestCheck::Result::Differs) return record;
    found.mismatch =
        FormatText("CRC matches %s, %s does not", database.nameTable[at], check.digestName);
    return -1;
}
