#pragma once

#include <string>

#include "app/program_folders.h"
#include "romdb/format_info.h"

// The format named on the command line, by display name or base name, ignoring letter case.
// Throws CliUsageError naming the formats there are when none matches, and RomsiftError with
// NoDatabasesText when the database folders hold none.
FormatInfo ChooseCliFormat(const ProgramFolders& folders, const std::string& name);

// What to say of database folders without databases: how to make one. Ends with a line feed.
std::string NoDatabasesText(const ProgramFolders& folders);
