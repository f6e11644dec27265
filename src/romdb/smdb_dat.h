#pragma once

#include <string_view>

#include "romdb/dat_file.h"

// SMDB: a rom a line, five tab-separated fields (SHA-256, path, SHA-1, MD5, CRC-32), the form
// flash-cart packs and some DAT groups' supplements are listed in. A rom is named after the path's
// file name; an empty CRC-32 field is a rom without a CRC.

// Whether the content's first line is such a record (its first field a SHA-256).
bool IsSmdb(std::string_view content);

// Throws RomsiftError naming the line of the first fault.
DatFile ParseSmdb(std::string_view content);
