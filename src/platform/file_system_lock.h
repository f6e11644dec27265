#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Locks between Romsift processes (windows and command lines) that change files: one lock per
// file system, which a process holds while it changes files there. A file system rather than a
// folder, because two different folder paths can be one folder (a letter case that a FAT or
// exFAT disk ignores, a bind mount, a link) and a lock on a path would not see it; and all that
// one file system's folders are known by, however it is mounted and wherever (a removable disk
// mounted under another path next time), is its device number while it is mounted.
//
// Each lock is an flock on a file named after the device number in a folder of the user's that
// every Romsift process of theirs shares: the runtime folder ($XDG_RUNTIME_DIR/romsift), or
// /tmp/romsift-<uid> where there is none. The system drops the lock when the process ends, also
// when it is killed, so a stopped run never leaves a disk locked.
class FileSystemLocks final {
public:
    FileSystemLocks() = default;
    FileSystemLocks(const FileSystemLocks&) = delete;
    FileSystemLocks& operator=(const FileSystemLocks&) = delete;
    // Releases every lock held.
    ~FileSystemLocks();

    // Takes the lock of the file system of each path (a folder or a file) not held yet, without
    // waiting. Returns the first path whose file system another process holds, or empty when
    // every one is held here now (also when a lock cannot be made at all: locks keep runs apart,
    // and a system without them must not stop the work).
    std::string TryLock(const std::vector<std::string>& paths);

    // The folder the lock files are in.
    static std::string Folder();

private:
    struct Held {
        uint64_t device;
        int fd;
    };
    std::vector<Held> m_held;
};
