#pragma once

#include <ostream>
#include <string>

#include "romlist/rom_list.h"

// The list as the commands that scan print it: Name, Location, Filename, CRC, Type and icon,
// tab-separated, one row a line, in the list's order.
void PrintRows(std::ostream& out, const RomList& list);

// The rows whose Location matches the shell pattern become the selected rows, the scope of the
// list's menu items; every other row is unselected. Returns how many matched.
int SelectRowsMatching(RomList& list, const std::string& pattern);
