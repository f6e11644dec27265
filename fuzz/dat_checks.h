#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "romdb/dat_file.h"

// Makes the database an import makes of a DAT: its text, read back, must hold a record for every
// distinct rom under the rom's CRC, and the report and the file name must be made. Aborts
// otherwise.
void CheckDatImport(const DatFile& dat);

// Reads the input with a DAT reader and, when it is a DAT, checks its import.
void FuzzDatReader(DatFile (*read)(std::string_view content), const uint8_t* data, size_t size);
