#pragma once

#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

// What the system says of a file without reading it: enough to tell that its bytes are the ones
// seen before. Any write changes the change time, and nothing but the clock sets it.
struct FileStamp {
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t inode = 0;
    int64_t changedNs = 0;
    // Whether the change time lies before the moment the stamp was taken, by at least the file
    // system's own granularity: a later change then gets another change time. A file changed in
    // the same tick of the clock could change again unseen, so its bytes are not worth keeping.
    bool settled = false;
    // With the inode, names the file among all mounted ones (not part of the stamp: a file
    // system may be mounted under another device number after a restart).
    uint64_t device = 0;

    bool SameFile(const FileStamp& other) const
    {
        return size == other.size && modifiedNs == other.modifiedNs && inode == other.inode &&
               changedNs == other.changedNs;
    }
    // The same file with the same bytes, renamed since perhaps: a rename changes the change time.
    bool SameFileRenamed(const FileStamp& other) const
    {
        return size == other.size && modifiedNs == other.modifiedNs && inode == other.inode &&
               device == other.device;
    }
};

// The stamp of the regular file at the path (through links); nothing for anything else or when
// the path cannot be looked at.
std::optional<FileStamp> StampOfFile(const std::string& path);

// A stamp made from what a stat of a file found (nothing when it is no regular file), and the
// clock read just before that stat, which the file system stamps changes from.
timespec ClockBeforeStamp();
std::optional<FileStamp> StampOfInfo(const struct stat& info, const timespec& clockBefore);

// Stamps the files below one folder by paths relative to it, opened once, which spares the
// system walking the folder's own path again for each of its files; by their whole paths when
// the folder cannot be opened.
class FolderStamps final {
public:
    // The folder's path ends with "/".
    explicit FolderStamps(const std::string& folder);
    ~FolderStamps();
    FolderStamps(const FolderStamps&) = delete;
    FolderStamps& operator=(const FolderStamps&) = delete;

    // StampOfFile of a path that begins with the folder's.
    std::optional<FileStamp> StampOf(const std::string& path) const;

private:
    size_t m_folderLength;
    int m_fd;
};
