// A .romdata database file: the format list's reading of its two header lines, and the record
// tables the scan and the operations search.
#include "fuzz_scratch.h"
#include "romdb/format_list.h"
#include "romdb/rom_database.h"
#include "text/romsift_error.h"
#include "text/text_case.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRun run;
    const std::string path = run.Write("Test.romdata", BytesOf(data, size));
    for (const FormatInfo& format : BuildFormatList({run.Folder()}))
        for (const std::string& extension : FormatExtensions(format.extensionText))
            HasExtension(format.extensionText, "." + extension);

    RomDatabase database;
    try {
        database = LoadRomDatabase(path, "0123ABCD F Diagnosed\tH512\r\n");
    } catch (const RomsiftError&) {
        // A file that is not text is refused.
        if (BytesOf(data, size).find('\0') == std::string_view::npos)
            FuzzFailure("a text file was refused");
        run.Finish({"Test.romdata"});
        return 0;
    }
    if (SortedRecordLines(std::string(BytesOf(data, size))).size() + 1 !=
        static_cast<size_t>(database.Count()))
        FuzzFailure("the tables and the record lines differ in length");
    for (size_t i = 0; i < database.crcTable.size(); ++i) {
        const std::string& crc = database.crcTable[i];
        if (crc == kHashOnlyCrc) {
            // Found by its digest, when it has one: a record of that digest, maybe an earlier one.
            const RomHashes hashes = database.extras.Hashes(i);
            const RomHashes digest{std::nullopt, hashes.sha1,
                                   hashes.sha1 ? std::nullopt : hashes.md5};
            if ((digest.sha1 || digest.md5) && database.FindByDigest(digest) < 0)
                FuzzFailure("a record known by its digest is not found by it");
            continue;
        }
        const int found = database.Find(crc);
        if (found < 0 || !EqualNoCase(database.crcTable[static_cast<size_t>(found)], crc))
            FuzzFailure("a CRC of the table is not found in it: " + crc);
    }
    for (size_t i = 0; i < database.crcTable.size(); ++i) {
        const RecordExtras extras{database.extras.Hashes(i), std::string(database.extras.Game(i))};
        // Extras read back from the line written of them are the same.
        const std::string line = RecordExtrasLine(extras);
        const RecordExtras again = ParseRecordExtrasLine(line);
        if (again.hashes != extras.hashes || again.game != extras.game)
            FuzzFailure("a record's extras do not survive their own line: " + line);
    }
    run.Finish({"Test.romdata"});
    return 0;
}
