// The zip component on a zip from outside: the rom a listing shows for it, a test of every
// entry, and an extraction into a folder of its own, which must write nothing outside it.
#include <filesystem>

#include "app/session.h"
#include "fuzz_scratch.h"
#include "ops/disk_file_changes.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "zipops/zip_component.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRun run;
    const std::string path = run.Write("in.zip", BytesOf(data, size));
    Session session;
    TestHost host(&session);
    ZipComponent component(session, host);
    component.WantedEntry(path, ".bin.sms");
    const ExtractResult tested = component.FinishTest(component.StartTest(path).get());

    const std::string out = run.Folder() + "out/";
    std::filesystem::create_directory(out);
    component.extractFolder = out;
    component.extractMode = ExtractMode::NoOverwrite;
    DiskFileChanges disk;
    const ExtractResult extracted = component.ExtractFiles(disk, path);
    if (extracted.readable != tested.readable)
        FuzzFailure("the test and the extraction disagree on whether the zip can be read");
    if (FilesUnder(out).size() != extracted.written.size())
        FuzzFailure("the extraction left files it does not count as written");
    for (const std::string& file : extracted.written)
        if (file.rfind(out, 0) != 0 || file.find('/', out.size()) != std::string::npos)
            FuzzFailure("an entry was written outside the extraction folder: " + file);
    run.Finish({"in.zip", "out"});
    return 0;
}
