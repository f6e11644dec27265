#pragma once

#include <string>
#include <string_view>

// Pieces of a path taken from its text, never from the disk, with the native separator.

// Everything up to and including the last separator; empty when there is none.
std::string FolderPart(std::string_view path);
// Everything after the last separator.
std::string FileNamePart(std::string_view path);
// From the last full stop of the file-name part on, the stop included; empty when it has none.
std::string ExtensionOf(std::string_view path);
// The path with the text inserted just before its extension, or at its end without one.
std::string InsertBeforeExtension(std::string_view path, std::string_view text);
// The path with its extension (or, without one, nothing) replaced by the given one, "." included.
std::string ReplaceExtension(std::string_view path, std::string_view extension);
