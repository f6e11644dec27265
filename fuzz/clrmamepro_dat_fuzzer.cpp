// A clrmamepro text DAT, read and made into a database as an import does.
#include "dat_checks.h"
#include "romdb/clrmamepro_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDatReader(ParseClrmameproDat, data, size);
    return 0;
}
