#include "scan/folder_files.h"

#include <algorithm>
#include <filesystem>

#include "base/path_text.h"
#include "base/text_case.h"

namespace fs = std::filesystem;

void ListFolderFiles(const std::string& folder, const std::vector<std::string>& extensions,
                     std::vector<std::string>& files)
{
    files.clear();
    // One pass over the folder sorted into one group per pattern gives the same order as one
    // directory search per pattern, for a fraction of the system calls.
    std::vector<std::vector<std::string>> groups(extensions.size() + 1);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string& path = it->path().native();
        const std::string_view name = FileNamePart(path);
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos) continue;
        const std::string_view extension = name.substr(dot + 1);
        if (EqualNoCase(extension, "zip")) groups[0].push_back(path);
        for (size_t k = 0; k < extensions.size(); ++k)
            if (EqualNoCase(extension, extensions[k])) groups[k + 1].push_back(path);
    }
    // The system lists a folder in an order of its own (on ext4, by hash), and the first file
    // of a CRC is the copy Delete duplicates keeps: it must not depend on the machine.
    for (auto& group : groups) {
        std::sort(group.begin(), group.end(), [](const std::string& a, const std::string& b) {
            return LessInListingOrder()(FileNamePart(a), FileNamePart(b));
        });
        for (auto& path : group) files.push_back(std::move(path));
    }
}
