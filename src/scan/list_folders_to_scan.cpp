#include "scan/list_folders_to_scan.h"

#include <algorithm>

#include "app/session.h"
#include "base/folder_entries.h"
#include "base/host.h"
#include "base/path_text.h"
#include "base/text_case.h"
#include "base/text_format.h"

std::vector<std::string> ListFoldersToScan(Session& session, Host& host, const std::string& root)
{
    std::vector<std::string> folders{WithTrailingSeparator(root)};
    if (!session.options.includeSubfolders) return folders;
    // Breadth first; the list grows while it is walked.
    for (size_t i = 0; i < folders.size();) {
        const std::string folder = folders[i];
        // A link to a folder is not followed: a link back up the tree would make the walk
        // endless, and a link across it would list the same roms twice.
        ForEachFolderEntry(folder, [&](std::string_view name, EntryKind kind) {
            if (kind == EntryKind::Folder && name[0] != '.')
                folders.push_back(folder + std::string(name) + PathSeparator());
        });
        ++i;
        host.statusText(
            FormatText("Building list of folders to scan (%d)...", static_cast<int>(i)));
        host.pumpEvents();
        if (session.stopRequested) break;
    }
    // Ties in case alone are broken exactly, so the order never follows the system's listing.
    std::sort(folders.begin(), folders.end(), LessInListingOrder());
    return folders;
}
