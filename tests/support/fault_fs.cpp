/*
 * Sets up disk faults through Linux mounts and inode flags, and undoes them in the destructors.
 * Each object remembers its target only after the setup succeeded, so a failed one leaves nothing
 * to undo.
 */
#include "support/fault_fs.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>

bool FaultsRequired()
{
    const char* value = std::getenv("ROMSIFT_REQUIRE_FAULTS");
    return value && std::string(value) == "1";
}

SmallTmpfs::~SmallTmpfs()
{
    // Detaching works even while a file on the mount is still open.
    if (!m_folder.empty()) ::umount2(m_folder.c_str(), MNT_DETACH);
}

bool SmallTmpfs::Mount(const std::string& folder, uint64_t bytes)
{
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    m_folder = folder;
    return true;
}

bool SmallTmpfs::MakeReadOnly()
{
    // Remounts the folder, so Mount must have succeeded first.
    return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

namespace {

bool SetImmutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Changes one bit of the flags just read, so the file's other attributes survive.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

ImmutableFlag::~ImmutableFlag()
{
    if (!m_path.empty()) SetImmutable(m_path, false);
}

bool ImmutableFlag::Set(const std::string& path)
{
    if (!SetImmutable(path, true)) return false;
    m_path = path;
    return true;
}
