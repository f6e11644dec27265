#pragma once

#include <string>
#include <vector>

#include "app/program_folders.h"
#include "romdb/format_info.h"

// What "About Romsift" shows: the program's version; each format of the list with the day its
// database was last written ("YYYY-MM-DD") and its file; and the files in use, as
// `romsift-cli paths` lists them. Columns are lined up with spaces, for a fixed-width font.
std::string AboutText(const std::vector<FormatInfo>& formats, const ProgramFolders& folders);
