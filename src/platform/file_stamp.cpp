#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int64_t kNsPerSecond = 1000000000;
// What a time with no fraction of a second may stand for: a file system that keeps whole
// seconds, or two (FAT).
constexpr int64_t kCoarsestGranularityNs = 2 * kNsPerSecond;

int64_t Nanoseconds(const timespec& time)
{
    return static_cast<int64_t>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

// The step a file system's times can have taken, guessed from the zeros that end the time's
// nanoseconds: a file system that keeps hundreds of nanoseconds or whole seconds cuts them off.
int64_t GranularityOf(int64_t nanoseconds)
{
    const int64_t fraction = nanoseconds % kNsPerSecond;
    if (fraction == 0) return kCoarsestGranularityNs;
    int64_t step = 1;
    while (fraction % (step * 10) == 0) step *= 10;
    return step;
}

// StampOfFile of a path relative to an open folder (AT_FDCWD: to the working folder).
std::optional<FileStamp> StampOfFileAt(int folder, const char* path)
{
    // The file system stamps changes from this clock; taken before the look, so that a change
    // after the look cannot get a time at or before it.
    const timespec now = ClockBeforeStamp();
    struct stat info {};
    if (::fstatat(folder, path, &info, 0) != 0) return std::nullopt;
    return StampOfInfo(info, now);
}

}  // namespace

timespec ClockBeforeStamp()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

std::optional<FileStamp> StampOfInfo(const struct stat& info, const timespec& clockBefore)
{
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modifiedNs = Nanoseconds(info.st_mtim);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.changedNs = Nanoseconds(info.st_ctim);
    stamp.settled = stamp.changedNs + GranularityOf(stamp.changedNs) <= Nanoseconds(clockBefore);
    return stamp;
}

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    return StampOfFileAt(AT_FDCWD, path.c_str());
}

FolderStamps::FolderStamps(const std::string& folder)
    : m_folderLength(folder.size()), m_fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

FolderStamps::~FolderStamps()
{
    if (m_fd >= 0) ::close(m_fd);
}

std::optional<FileStamp> FolderStamps::StampOf(const std::string& path) const
{
    return m_fd >= 0 ? StampOfFileAt(m_fd, path.c_str() + m_folderLength) : StampOfFile(path);
}
