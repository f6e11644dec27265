#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a folder entry is, as the listing tells it (looked up only on a file system that does not
// say): a link is not followed.
enum class EntryKind { File, Folder, Link, Other };

// Calls `each` with the name and kind of every entry of the folder but "." and "..", in the
// system's own order. False when the folder cannot be opened; a listing that fails half-way
// ends there.
bool ForEachFolderEntry(const std::string& folder,
                        const std::function<void(std::string_view name, EntryKind kind)>& each);
