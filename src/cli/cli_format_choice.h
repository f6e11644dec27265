#pragma once

#include <string>
#include <vector>

#include "romdb/format_info.h"

// The format named on the command line, by display name or base name, ignoring letter case.
// Throws CliUsageError naming the formats there are when none matches.
FormatInfo ChooseCliFormat(const std::vector<std::string>& databaseFolders,
                           const std::string& name);
