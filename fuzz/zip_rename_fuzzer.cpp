// Rename inside a zip, on a copy of the input: in place for a name of the same length, through a
// temporary copy for any other. The first byte chooses the new name; the rest is the zip, whose
// seeds hold entries named "rom.bin" and "other.bin".
#include "fuzz_scratch.h"
#include "support/temp_folder.h"
#include "text/romsift_error.h"
#include "zipops/zip_rename.h"
#include "zipops/zip_tester.h"

namespace {

const char* const kNewNames[] = {"new.bin", "r.bin", "renamed rom.bin", "other.bin", "ROM.BIN"};

// What a test of the zip finds: whether it opens, and each entry's name, size and CRC, in order.
// Empty when the test saw no entry: a zip with two end records can read as empty to the test
// while the renaming reads the other one, so the test says nothing of the entry renamed.
std::string TestSummary(const std::string& path)
{
    const ZipTestResult test = TestZipFile(path);
    if (!test.readable || !test.problems.empty() || test.entries.empty()) return {};
    std::string summary = std::to_string(test.passed) + ":";
    for (const ZipEntryInfo& entry : test.entries)
        summary += std::to_string(entry.size) + "/" + std::to_string(entry.crc) + ";";
    return summary;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const std::string newName = kNewNames[data[0] % std::size(kNewNames)];
    const std::string_view zip = BytesOf(data + 1, size - 1);
    FuzzRun run;
    const std::string path = run.Write("in.zip", zip);
    const std::string before = TestSummary(path);
    ZipRenameResult result;
    try {
        result = ZipRename("rom.bin", newName, path);
    } catch (const RomsiftError&) {
        // Only a failing disk throws, and the scratch folder's does not fail.
        FuzzFailure("ZipRename threw on a working disk");
    }
    const std::string after = ReadBytes(path);
    if (result.status != ZipRenameResult::Status::Renamed && after != zip)
        FuzzFailure("a zip that was not renamed was changed");
    // A zip whose entries all tested whole still does, with the same data.
    if (result.status == ZipRenameResult::Status::Renamed && !before.empty() &&
        TestSummary(path) != before)
        FuzzFailure("renaming damaged a whole zip");
    run.Finish({"in.zip"});
    return 0;
}
