#include "dat_checks.h"

#include "fuzz_scratch.h"
#include "romdb/dat_import.h"
#include "romdb/headered_pairs.h"
#include "romdb/rom_database.h"
#include "text/romsift_error.h"

void CheckDatImport(const DatFile& dat)
{
    const std::string displayName = DisplayNameProblem(dat.name).empty() ? dat.name : "Imported";
    const RomDatabase database = ParseRomDatabase(MakeRomdataText(dat, displayName));
    const size_t records = DistinctRecords(dat).size();
    if (static_cast<size_t>(database.Count()) != records)
        FuzzFailure("the database holds " + std::to_string(database.Count()) + " records for " +
                    std::to_string(records) + " distinct ones");
    // Every rom is a record but the headered form of another, whose record stands for it.
    const std::vector<HeaderedPairRole> roles = HeaderedPairRoles(dat);
    for (size_t i = 0; i < dat.roms.size(); ++i) {
        const DatRom& rom = dat.roms[i];
        if (rom.crc == kHashOnlyCrc) {
            // Known by a digest alone: found by it (the first record of a digest may be another
            // rom's of that digest, so only its digest is compared).
            const int found = database.FindByDigest(rom.hashes);
            if (found < 0) FuzzFailure("no record for a rom known by its digest");
            const RomHashes kept = database.extras.Hashes(static_cast<size_t>(found));
            if (rom.hashes.sha1 ? kept.sha1 != rom.hashes.sha1 : kept.md5 != rom.hashes.md5)
                FuzzFailure("a digest found another digest's record");
            continue;
        }
        if (!IsDatCrc(rom.crc)) FuzzFailure("a rom was taken with the CRC \"" + rom.crc + "\"");
        if (HasOwnRecord(roles[i]) && database.Find(rom.crc) < 0)
            FuzzFailure("no record for the CRC " + rom.crc);
    }
    // Each distinct rom's size and hashes come back with a record of its CRC.
    for (const DatRom* rom : DistinctRecords(dat)) {
        bool found = false;
        for (size_t i = 0; i < database.crcTable.size() && !found; ++i)
            found = database.crcTable[i] == rom->crc && database.extras.Hashes(i) == rom->hashes;
        if (!found) FuzzFailure("the size and hashes of " + rom->crc + " were not kept");
    }
    const std::string fileName = DatabaseFileName(displayName);
    if (fileName.find('/') != std::string::npos) FuzzFailure("a file name with a folder");
    ImportReport(dat, fileName);
}

void FuzzDatReader(DatFile (*read)(std::string_view content), const uint8_t* data, size_t size)
{
    DatFile dat;
    try {
        dat = read(BytesOf(data, size));
    } catch (const RomsiftError&) {
        // A refused input is a valid outcome; any other exception escapes and counts as a crash.
        return;
    }
    CheckDatImport(dat);
}
