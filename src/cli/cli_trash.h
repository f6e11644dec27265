#pragma once

#include <string>
#include <vector>

// Moves every file to the desktop's trash (the freedesktop one here), going on past one that
// cannot be moved; whether all went.
bool MoveFilesToTrash(const std::vector<std::string>& paths);
