#pragma once

#include <string_view>

#include "romdb/dat_file.h"

// Reads a DAT in the clrmamepro text format: blocks of key/value pairs in brackets. Throws
// RomsiftError naming the line of the first fault.
DatFile ParseClrmameproDat(std::string_view content);
