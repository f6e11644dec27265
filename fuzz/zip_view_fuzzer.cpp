// The zip directory reader the scan uses: the wanted entry's CRC, name and size, read from the
// end of the file.
#include "fuzz_scratch.h"
#include "text/romsift_error.h"
#include "zip/zip_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRun run;
    const std::string path = run.Write("in.zip", BytesOf(data, size));
    const std::string extensions = ".bin.sms";
    try {
        IsZipArchive(path);
        FindWantedEntry(path, extensions);
        ZipEntryCrc(path, extensions);
        ZipEntryName(path, extensions);
        ZipEntrySize(path, extensions);
        RomSizeText(path, extensions);
    } catch (const RomsiftError&) {
    }
    run.Finish({"in.zip"});
    return 0;
}
