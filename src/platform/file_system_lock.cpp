#include "platform/file_system_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"

namespace {

// The folder, made open to its owner only when missing; false when it is not the user's own
// folder (another user could then hold or remove the locks).
bool UsePrivateFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid();
}

}  // namespace

std::string FileSystemLocks::Folder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/romsift";
    return "/tmp/romsift-" + std::to_string(::geteuid());
}

FileSystemLocks::~FileSystemLocks()
{
    for (const Held& held : m_held) ::close(held.fd);
}

std::string FileSystemLocks::TryLock(const std::vector<std::string>& paths)
{
    // Taken in the order of the devices, so two runs that need the same two never each hold one.
    std::vector<std::pair<uint64_t, const std::string*>> wanted;
    for (const std::string& path : paths)
        if (const auto file = IdentityOfFile(path)) wanted.emplace_back(file->device, &path);
    std::sort(wanted.begin(), wanted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::string folder = Folder();
    if (!UsePrivateFolder(folder)) return {};
    for (const auto& [device, path] : wanted) {
        if (std::any_of(m_held.begin(), m_held.end(),
                        [device = device](const Held& held) { return held.device == device; }))
            continue;
        const std::string lockFile = folder + "/device-" + std::to_string(device) + ".lock";
        const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return *path;
            continue;
        }
        m_held.push_back({device, fd});
    }
    return {};
}
