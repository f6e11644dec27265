#pragma once

#include <string>

#include "romdb/dat_file.h"

// Reads a DAT file for import: a DAT of either kind, or a zip holding one (the form in which DAT
// groups hand out their files), told apart by the content. Throws RomsiftError with the reason:
// "Cannot open file %s", the parser's "line N: ..." (after the entry's name for a zipped DAT), a
// zip that holds no DAT or several (named), and a DAT that gives no record at all.
DatFile ReadDatFile(const std::string& path);
