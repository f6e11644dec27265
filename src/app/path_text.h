#pragma once

#include <string>
#include <string_view>

// Paths as texts, in the native spelling: folder texts end with the separator, as the rom
// list's Locations are built from them by plain concatenation.
char PathSeparator();

// The file name and extension part of a path: everything after its last separator.
std::string_view FileNamePart(std::string_view path);

// The folder, with the separator appended when it lacks one.
std::string WithTrailingSeparator(std::string folder);
