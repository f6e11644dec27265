#pragma once

#include <string>

// Whether anything (a file, a folder, a dangling link) is at the path.
bool PathTaken(const std::string& path);
// The path itself when it is free or equal to `own`, else the first free name with "_" inserted
// before the extension again and again.
std::string FreePathLike(std::string path, const std::string& own = {});
