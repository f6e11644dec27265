#include "scan/folder_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "archive/archive_kind.h"
#include "platform/folder_entries.h"
#include "scan/files_not_read.h"
#include "text/text_case.h"

namespace {

// A file's path and where its name begins in it, with the name in lower case: sorting a
// thousand names compares each one a dozen times, and lowering it each time cost more than the
// folder's listing.
struct ListedFile {
    std::string path;
    size_t nameAt = 0;
    std::string lowerName;

    std::string_view Name() const { return std::string_view(path).substr(nameAt); }
};

// LessInListingOrder, from the names lowered once.
bool InListingOrder(const ListedFile& a, const ListedFile& b)
{
    return a.lowerName != b.lowerName ? a.lowerName < b.lowerName : a.Name() < b.Name();
}

// Whether the entry is a regular file, or a link to one.
bool IsRegularFile(EntryKind kind, const std::string& path)
{
    if (kind != EntryKind::Link) return kind == EntryKind::File;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void ListFolderFiles(const std::string& folder, const std::vector<std::string>& extensions,
                     std::vector<std::string>& files, std::vector<std::string>* otherArchives,
                     bool anyExtension)
{
    files.clear();
    if (otherArchives) otherArchives->clear();
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    // One pass over the folder sorted into one group per pattern gives the same order as one
    // directory search per pattern, for a fraction of the system calls.
    // Zips, each extension's files, then (with anyExtension) every other file.
    std::vector<std::vector<ListedFile>> groups(extensions.size() + 2);
    std::vector<ListedFile> others;
    ForEachFolderEntry(folder, [&](std::string_view name, EntryKind entryKind) {
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos && !anyExtension) return;
        const std::string_view extension =
            dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
        const auto isExtension = [extension](const std::string& wanted) {
            return EqualNoCase(extension, wanted);
        };
        // Archives of every kind are read as zips are, and listed with them.
        const ArchiveKind kind = ArchiveKindOf(name);
        const bool zip = EqualNoCase(extension, "zip") ||
                         (kind != ArchiveKind::None && kind != ArchiveKind::Zip);
        const bool wanted = std::any_of(extensions.begin(), extensions.end(), isExtension);
        const bool listed = zip || wanted || (anyExtension && !IsOtherArchiveExtension(extension));
        const bool other = !listed && otherArchives && IsOtherArchiveExtension(extension);
        if (!listed && !other) return;
        ListedFile file{prefix + std::string(name), prefix.size(), LowerText(name)};
        if (!IsRegularFile(entryKind, file.path)) return;
        if (other) {
            others.push_back(std::move(file));
            return;
        }
        if (zip) groups[0].push_back(file);
        for (size_t k = 0; k < extensions.size(); ++k)
            if (isExtension(extensions[k])) groups[k + 1].push_back(file);
        if (!zip && !wanted) groups.back().push_back(file);
    });
    // The system lists a folder in an order of its own (on ext4, by hash), and the first file
    // of a CRC is the copy Delete duplicates keeps: it must not depend on the machine.
    const auto sorted = [](std::vector<ListedFile>& group, std::vector<std::string>& into) {
        std::sort(group.begin(), group.end(), InListingOrder);
        for (auto& file : group) into.push_back(std::move(file.path));
    };
    for (auto& group : groups) sorted(group, files);
    if (otherArchives) sorted(others, *otherArchives);
}
