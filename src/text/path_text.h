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

// Everything up to and including the last separator; empty when there is none.
std::string FolderPart(std::string_view path);
// From the last full stop of the file-name part on, the stop included; empty when it has none.
std::string ExtensionOf(std::string_view path);
// The path with the text inserted just before its extension, or at its end without one.
std::string InsertBeforeExtension(std::string_view path, std::string_view text);
// The path with its extension (or, without one, nothing) replaced by the given one, "." included.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// Whether a text from outside (a database file) can stand as one file name inside a folder: not
// empty, not "." or "..", no separator of any system, and no NUL, which would end the name early
// at the system call. Only such a text may be joined to a folder to name a file there.
bool IsPlainFileName(std::string_view name);
