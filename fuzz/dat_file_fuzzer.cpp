// A DAT file as an import reads it, plain or zipped (the one DAT of a zip, or each DAT a zip offers
// by its name), then made into a database as the import makes it. Nothing is written beside it.
#include "dat_checks.h"
#include "fuzz_scratch.h"
#include "text/romsift_error.h"
#include "zipops/dat_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRun run;
    const std::string path = run.Write("import.dat", BytesOf(data, size));
    const auto import = [&path](const std::string& entry) {
        try {
            const DatFile dat = ReadDatFile(path, entry);
            if (dat.roms.empty()) FuzzFailure("a DAT without a record was read for import");
            CheckDatImport(dat);
        } catch (const RomsiftError&) {
        }
    };
    import({});
    try {
        const std::vector<std::string> entries = DatsInZip(path);
        for (const std::string& entry : entries) import(entry);
        if (entries.size() > 1) {
            try {
                ReadDatFile(path);
                FuzzFailure("a zip of several DATs was read without one named");
            } catch (const RomsiftError&) {
            }
        }
    } catch (const RomsiftError&) {
    }
    run.Finish({"import.dat"});
    return 0;
}
