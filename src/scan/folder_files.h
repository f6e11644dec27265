#pragma once

#include <string>
#include <vector>

// The files of one folder that a scan hands to identification: first every archive (a zip or
// another kind, ArchiveKindOf), then for each
// extension in turn every file with it, each group sorted by name (LessInListingOrder).
// Extensions match ignoring letter case; only regular files (or links to them) are taken, so a
// folder named x.zip is passed over. A folder that cannot be listed gives no files.
// `otherArchives`, when given, gets the archives of kinds the scan does not read
// (IsOtherArchiveExtension), sorted by name, unless they have one of the extensions.
// With `anyExtension`, every other file follows the zips, whatever its extension (or none), as
// one group sorted by name.
void ListFolderFiles(const std::string& folder, const std::vector<std::string>& extensions,
                     std::vector<std::string>& files,
                     std::vector<std::string>* otherArchives = nullptr, bool anyExtension = false);
