// The fix data of a database record, applied by Fix to a rom: a header size ("H512"), a footer,
// an overdump's size in hexadecimal or a patch list ("7FF0=3C&7FF1=00"). The first byte chooses
// the type code, the text up to the first line break is the fix data and the rest is the rom,
// which the record matches by its CRC.
#include "fuzz_scratch.h"
#include "ops/disk_file_changes.h"
#include "ops/fix_file.h"
#include "scan/file_crc32.h"
#include "support/temp_folder.h"
#include "text/romsift_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char kCodes[] = {'F', 'O', 'B', 'G', 'E'};
    if (size < 1) return 0;
    const char code = kCodes[data[0] % std::size(kCodes)];
    const std::string_view input = BytesOf(data + 1, size - 1);
    const size_t lineEnd = input.find('\n');
    const std::string fix(input.substr(0, lineEnd));
    const std::string_view rom =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    FuzzRun run;
    const std::string path = run.Write("rom.sms", rom);
    RomDatabase database;
    database.crcTable = {FileCrc32(path)};
    database.typeTable = {std::string(1, code)};
    database.nameTable = {"Fuzzed"};
    database.fixTable = {fix};
    ActivityLog log;
    log.SetLogging(true);
    DiskFileChanges disk;
    FixedFile fixed;
    bool refused = false;
    try {
        fixed = FixFile(log, database, disk, path);
    } catch (const RomsiftError&) {
        fixed.path = path;
        refused = true;
    }
    // The record matches only the rom as it was, so Fix makes one repair at most; fix data that
    // holds a bad number or does not fit must leave the rom byte for byte as it was.
    if ((refused || !fixed.failure.empty()) && ReadBytes(fixed.path) != rom)
        FuzzFailure("a refused repair changed the rom");
    std::string name = fixed.path.substr(run.Folder().size());
    if (name.find('/') != std::string::npos) FuzzFailure("the rom moved to another folder");
    run.Finish({name});
    return 0;
}
