#pragma once

#include <string>

// The path respelled with each folder's name as the file system stores it (it matters on
// file systems that ignore letter case), without a trailing separator; "Not found" when the
// path does not exist or is not absolute. The scan, the sort and the favourites show it.
std::string DisplayPath(const std::string& path);
