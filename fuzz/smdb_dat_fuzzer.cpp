// An SMDB list (SHA-256, path, SHA-1, MD5, CRC-32 a line), read and made into a database as an
// import does.
#include "dat_checks.h"
#include "romdb/smdb_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDatReader(ParseSmdb, data, size);
    return 0;
}
