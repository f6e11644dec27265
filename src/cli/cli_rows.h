#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/listed_roms.h"
#include "romlist/rom_list.h"

// The list as the commands that scan print it: Name, Location, Filename, CRC, Type and icon,
// tab-separated, one row a line, in the list's order; with a line of column names first when
// asked.
void PrintRows(std::ostream& out, const RomList& list, bool header = false);

// The rows whose path matches the shell pattern become the selected rows, the scope of the
// list's menu items; every other row is unselected. A pattern that begins with the separator or
// "*" is matched against the Location; any other against the part of the Location below one of
// the folders (full paths) that were scanned. Returns how many matched.
int SelectRowsMatching(ListedRoms& list, const std::string& pattern,
                       const std::vector<std::string>& folders);
