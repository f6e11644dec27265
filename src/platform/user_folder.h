#pragma once

#include <string>

// Makes the folder, and the parents it lacks, each open to its owner only, as the user folders
// should be; true when the folder is there afterwards.
bool MakeUserFolder(const std::string& folder);
