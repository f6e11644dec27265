#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// The local day a format's database file was last written, as the update check and About tell
// it; nothing when the file cannot be read.
std::optional<std::tm> DatabaseDate(const std::vector<std::string>& databaseFolders,
                                    const std::string& fileName);
