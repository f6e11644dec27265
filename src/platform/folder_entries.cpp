/*
 * Lists a folder and hands each entry's name and kind to a callback. The kind comes from the
 * listing where it gives one, else from a look at the entry itself. Sockets, pipes, devices and
 * entries that cannot be looked at count as Other.
 */
#include "platform/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace {

EntryKind KindOfMode(mode_t mode)
{
    return S_ISREG(mode)   ? EntryKind::File
           : S_ISDIR(mode) ? EntryKind::Folder
           : S_ISLNK(mode) ? EntryKind::Link
                           : EntryKind::Other;
}

EntryKind KindOf(DIR* listing, const dirent& entry)
{
    switch (entry.d_type) {
        case DT_REG:
            return EntryKind::File;
        case DT_DIR:
            return EntryKind::Folder;
        case DT_LNK:
            return EntryKind::Link;
        case DT_UNKNOWN: {
            struct stat info {};
            if (::fstatat(::dirfd(listing), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                return EntryKind::Other;
            return KindOfMode(info.st_mode);
        }
        default:
            return EntryKind::Other;
    }
}

}  // namespace

bool ForEachFolderEntry(const std::string& folder,
                        const std::function<void(std::string_view name, EntryKind kind)>& each)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return false;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // The name points into the listing's own buffer, so a callback that keeps it past this
        // call must copy it.
        each(name, KindOf(listing.get(), *entry));
    }
    return true;
}
