#pragma once

#include <string>

// The folder the database files are read from and imported into, ending with the separator:
// the program folder.
inline std::string DatabaseFolder(const std::string& programFolder)
{
    return programFolder;
}
