#pragma once

#include <cstdint>
#include <string>

// Whether a file system's stamps (size, modification time, inode, change time) can stand in for
// reading a file. They can where no program can set a file's change time. They cannot on exFAT,
// FAT and NTFS (whose change time, where there is one, programs set, or which report the
// modification time as the change time), on any FUSE file system (which reports what its program
// says, inode numbers included), and on network file systems (where another machine writes).

// The names of the file systems whose stamps are not trusted, for the user.
inline constexpr char kUntrustedStampsText[] =
    "exFAT, FAT, NTFS, FUSE and network file systems (programs can set a file's change time "
    "there, so files are read every time)";

// The file system's type name when its stamps cannot be trusted (as `stat -f` writes it:
// "exfat", "msdos", "fuse"...), or empty when they can or when the path cannot be asked.
std::string UntrustedStampsFileSystem(const std::string& path);
