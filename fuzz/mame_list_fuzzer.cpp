// A MAME software list or machine list, read and made into a database as an import does.
#include "dat_checks.h"
#include "romdb/mame_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDatReader(ParseMameList, data, size);
    return 0;
}
