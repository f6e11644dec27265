#pragma once

#include <string>
#include <vector>

#include "romdb/format_info.h"

// The formats of the database files in the folders (each ending with the separator), in selector
// order: sorted by display name ignoring letter case, names beginning with "[" last. A file in
// one folder hides a file of the same name in the folders after it; a database file that cannot
// be read is left out.
std::vector<FormatInfo> BuildFormatList(const std::vector<std::string>& folders);

// The database file of that name the format list took: in the first of the folders that holds
// it, or in the first folder when none does.
std::string DatabasePath(const std::vector<std::string>& folders, const std::string& fileName);
