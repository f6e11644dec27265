// A DAT file as an import reads it, plain or zipped (the one DAT of a zip), then made into a
// database as the import makes it. Nothing is written beside it.
#include "dat_checks.h"
#include "fuzz_scratch.h"
#include "text/romsift_error.h"
#include "zipops/dat_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRun run;
    const std::string path = run.Write("import.dat", BytesOf(data, size));
    try {
        const DatFile dat = ReadDatFile(path);
        if (dat.roms.empty()) FuzzFailure("a DAT without a record was read for import");
        CheckDatImport(dat);
    } catch (const RomsiftError&) {
    }
    run.Finish({"import.dat"});
    return 0;
}
