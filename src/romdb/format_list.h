#pragma once

#include <string>
#include <vector>

#include "romdb/format_info.h"

// The formats in selector order: sorted by display name ignoring letter case,
// names beginning with "[" last. A database file that cannot be read is left out.
std::vector<FormatInfo> BuildFormatList(const std::string& programFolder);
