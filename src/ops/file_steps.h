#pragma once

#include <string>

#include "platform/path_taken.h"

// The disk's own file-system steps, which DiskFileChanges and the hosts build on. None throws.
// Operations make their changes through FileChanges (base/file_changes.h), never these.

// Moves a file within or across folders and file systems, never over another file (EEXIST
// then); moving a path onto itself succeeds. Across file systems the file is copied, flushed
// and the copy's CRC checked before the source goes; when any step fails the copy goes and the
// source stays. A symbolic link is not moved (ELOOP). Returns 0 or the system's error number.
int MoveFile(const std::string& from, const std::string& to);
// Whether a folder is at the path (following links).
bool FolderExists(const std::string& path);
// Creates the folder and every missing folder above it; whether it is a folder now.
bool CreateFolderPath(const std::string& path);
// Whether two texts name the same folder: the same text, or one folder reached two ways (a
// link, or a file system that ignores letter case).
bool SameFolder(const std::string& a, const std::string& b);
// Lets the owner write the file, so a read-only rom can be repaired; an error is left to the
// write that follows.
void MakeWritable(const std::string& path);
