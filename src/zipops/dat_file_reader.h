#pragma once

#include <string>
#include <vector>

#include "romdb/dat_file.h"

// Reads a DAT file for import: a DAT of any form, or a zip holding DATs (the form in which DAT
// groups hand out their files, one or a whole pack), told apart by the content; `entry` names the
// DAT to read of a zip that holds several. Throws RomsiftError with the reason: "Cannot open file
// %s", the parser's "line N: ..." (after the entry's name for a zipped DAT), a zip that holds no
// DAT, or several and no entry named (naming them), an entry it does not hold, and a DAT that
// gives no record at all.
DatFile ReadDatFile(const std::string& path, const std::string& entry = {});

// The DATs (.dat and .xml files) a zip holds, in the zip's order; none for a file that is no zip.
// Throws RomsiftError when the file or the zip cannot be read.
std::vector<std::string> DatsInZip(const std::string& path);
