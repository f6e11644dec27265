#pragma once

#include <string>
#include <vector>

// File-system steps the operations share. None throws.

// Whether anything (a file, a folder, a dangling link) is at the path.
bool PathTaken(const std::string& path);
// The path itself when it is free or equal to `own`, else the first free name with "_" inserted
// before the extension again and again.
std::string FreePathLike(std::string path, const std::string& own = {});
// Renames within or across folders, never over another file; renaming a path onto itself
// succeeds. Returns 0 or the system's error number.
int RenameFile(const std::string& from, const std::string& to);
// Lets the owner write the file, so a read-only rom can be repaired; an error is left to the
// write that follows.
void MakeWritable(const std::string& path);
// Removes every file for good, going on past one that cannot be removed; whether all went.
bool RemoveFilesPermanently(const std::vector<std::string>& paths);
