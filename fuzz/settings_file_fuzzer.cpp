// The settings file, as a user may have edited it: read, its icon rows, then written back over
// itself, which must keep every value it read.
#include "app/settings_file.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRun run;
    const std::string path = run.Write(kSettingsFileName, BytesOf(data, size));
    const SavedSettings settings = ReadSettings(path, "/default/");
    IconRow(path, "Test.romdata");
    WriteSettings(path, settings);
    if (!(ReadSettings(path, "/default/") == settings))
        FuzzFailure("the settings read back differ from those written");
    run.Finish({kSettingsFileName});
    return 0;
}
