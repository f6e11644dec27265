#include "scan/list_folders_to_scan.h"

#include <algorithm>
#include <filesystem>

#include "app/session.h"
#include "base/host.h"
#include "base/path_text.h"
#include "base/text_case.h"
#include "base/text_format.h"

namespace fs = std::filesystem;

std::vector<std::string> ListFoldersToScan(Session& session, Host& host, const std::string& root)
{
    std::vector<std::string> folders{WithTrailingSeparator(root)};
    if (!session.options.includeSubfolders) return folders;
    // Breadth first; the list grows while it is walked.
    for (size_t i = 0; i < folders.size();) {
        const std::string folder = folders[i];
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            // A link to a folder is not followed: a link back up the tree would make the walk
            // endless, and a link across it would list the same roms twice.
            std::error_code typeError;
            if (it->is_symlink(typeError) || !it->is_directory(typeError)) continue;
            folders.push_back(folder + name + PathSeparator());
        }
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
