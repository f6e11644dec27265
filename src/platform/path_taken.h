#pragma once

#include <string>

// Whether anything (a file, a folder, a dangling link) is at the path. Operations ask their
// FileChanges (base/file_changes.h), which a dry run answers from its plan.
bool PathTaken(const std::string& path);
