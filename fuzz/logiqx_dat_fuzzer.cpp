// A Logiqx XML DAT, read and made into a database as an import does.
#include "dat_checks.h"
#include "romdb/logiqx_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDatReader(ParseLogiqxDat, data, size);
    return 0;
}
