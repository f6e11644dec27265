#include "platform/platform.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/file_step_hook.h"
#include "text/romsift_error.h"
#include "text/text_format.h"

namespace {

constexpr size_t kCopyBufferSize = 32768;

// The times for utimensat and futimens that set the modification time and leave the access time
// as it is.
std::array<struct timespec, 2> ModifiedTimeOnly(std::time_t time)
{
    return {{{0, UTIME_OMIT}, {time, 0}}};
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

int ReadOnlyFile::Open(const std::string& path, std::optional<FileStamp>* stamp)
{
    // Read before the file is opened: a change made after this moment then cannot look settled in
    // the stamp.
    const timespec clockBefore = stamp ? ClockBeforeStamp() : timespec{};
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) return m_lastError = errno;
    struct stat info {};
    // The file stays open and counts as opened when only this look fails; the error is kept, while
    // the size and the caller's stamp are left as they were.
    if (::fstat(m_fd, &info) != 0) {
        m_lastError = errno;
        return 0;
    }
    if (stamp) *stamp = StampOfInfo(info, clockBefore);
    // The system opens a folder for reading without complaint and only refuses the reads, so it is
    // turned away here.
    if (S_ISDIR(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return m_lastError = EISDIR;
    }
    m_size = info.st_size;
    return 0;
}

// Reads from the current position and may return fewer bytes than asked; 0 means the end of the
// file, -1 an error kept in m_lastError. A read interrupted by a signal is tried again.
int64_t ReadOnlyFile::Read(void* buffer, uint64_t count)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, count);
        if (got >= 0) return got;
        if (errno != EINTR) {
            m_lastError = errno;
            return -1;
        }
    }
}

// Leaves the file's read position alone. It goes on until `count` bytes are there, so a shorter
// result means the file ended: 8 bytes asked at offset 6 of a 10-byte file give 4.
int64_t ReadOnlyFile::ReadAt(void* buffer, uint64_t count, uint64_t offset)
{
    uint64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_fd, static_cast<char*>(buffer) + done, count - done,
                                    static_cast<off_t>(offset + done));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            m_lastError = errno;
            return -1;
        }
        done += static_cast<uint64_t>(got);
    }
    return static_cast<int64_t>(done);
}

bool StandardInputIsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

WriteOnlyFile::~WriteOnlyFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

int WriteOnlyFile::Create(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return m_fd < 0 ? errno : 0;
}

int WriteOnlyFile::CreateNew(const std::string& path)
{
    // O_EXCL makes the check and the creation one step: a name already taken, even by a dangling
    // link, gives EEXIST. PendingFile::Create relies on that to try its next name.
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return m_fd < 0 ? errno : 0;
}

// Opens a file that has no name in the folder yet; it vanishes when closed unless Link names it.
// Callers can take EOPNOTSUPP as the one answer for "not possible here".
int WriteOnlyFile::CreateUnnamed(const std::string& folder)
{
    // Naming the file later goes through its entry under /proc.
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    if (!procMounted) return EOPNOTSUPP;
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) return 0;
    // Kernels and file systems without unnamed files answer in several ways.
    return errno == EISDIR || errno == EINVAL ? EOPNOTSUPP : errno;
}

int WriteOnlyFile::Link(const std::string& path) const
{
    // The path under /proc is itself a link, so AT_SYMLINK_FOLLOW is needed to reach the open file
    // behind it. A name already taken gives EEXIST.
    BeforeFileStep();
    return ::linkat(AT_FDCWD, PathToOpenAgain().c_str(), AT_FDCWD, path.c_str(),
                    AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

std::string WriteOnlyFile::PathToOpenAgain() const
{
    return "/proc/self/fd/" + std::to_string(m_fd);
}

int WriteOnlyFile::OpenExisting(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return m_fd < 0 ? errno : 0;
}

// Writes all `count` bytes or returns an error. The system may take only part of them at once, so
// the loop goes on with the rest; after an error some bytes may already be in the file.
int WriteOnlyFile::Write(const void* data, uint64_t count)
{
    BeforeFileStep();
    const char* bytes = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t done = ::write(m_fd, bytes, count);
        if (done < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += done;
        count -= static_cast<uint64_t>(done);
    }
    return 0;
}

// Copies `count` bytes of the source, from `offset` on, to this file's current position. The
// kernel copies as long as it can; after that the bytes go through a buffer. Neither way moves the
// source's read position.
int WriteOnlyFile::AppendFrom(ReadOnlyFile& source, uint64_t offset, uint64_t count)
{
    BeforeFileStep();
    bool kernelCopies = true;
    std::vector<char> buffer;
    while (count > 0) {
        int64_t done;
        if (kernelCopies) {
            auto from = static_cast<loff_t>(offset);
            done = ::copy_file_range(source.m_fd, &from, m_fd, nullptr, count, 0);
            // Not between these two files (other file systems, an old kernel): copy by hand.
            if (done < 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                // `offset` and `count` already leave out what the kernel has copied, so the copy
                // by hand goes on from there.
                kernelCopies = false;
                buffer.resize(kCopyBufferSize);
                continue;
            }
        } else {
            done = source.ReadAt(buffer.data(), std::min<uint64_t>(count, buffer.size()), offset);
            if (done > 0) {
                // Write counts as a file step of its own, so a copy by hand takes more steps than
                // one by the kernel.
                if (const int error = Write(buffer.data(), static_cast<uint64_t>(done)))
                    return error;
            }
        }
        if (done < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // The source ended before `count` bytes were copied; without this the loop would never
        // end.
        if (done == 0) return EIO;
        offset += static_cast<uint64_t>(done);
        count -= static_cast<uint64_t>(done);
    }
    return 0;
}

// Writes at `offset` without moving the position that Write and AppendFrom go on from.
int WriteOnlyFile::WriteAt(const void* data, uint64_t count, uint64_t offset)
{
    BeforeFileStep();
    const char* bytes = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t done = ::pwrite(m_fd, bytes, count, static_cast<off_t>(offset));
        if (done < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += done;
        offset += static_cast<uint64_t>(done);
        count -= static_cast<uint64_t>(done);
    }
    return 0;
}

// Cuts the file or extends it; bytes added by extending read as zeros. The write position stays
// where it was.
int WriteOnlyFile::SetSize(uint64_t size)
{
    BeforeFileStep();
    return ::ftruncate(m_fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int WriteOnlyFile::CopyPermissionsFrom(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno;
    // The mask drops the file type and keeps the permission, set-id and sticky bits. Unlike the
    // mode given at creation, fchmod is not narrowed by the umask.
    return ::fchmod(m_fd, info.st_mode & 07777) == 0 ? 0 : errno;
}

int WriteOnlyFile::SetModifiedTime(std::time_t time)
{
    return ::futimens(m_fd, ModifiedTimeOnly(time).data()) == 0 ? 0 : errno;
}

// Has the kernel begin writing out what is still in memory, from the start to the end of the file
// (a length of 0), without waiting for it. It promises nothing about the disk; Sync does the
// waiting.
void WriteOnlyFile::StartWriting()
{
    ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

int WriteOnlyFile::Sync()
{
    return ::fsync(m_fd) == 0 ? 0 : errno;
}

int WriteOnlyFile::Close()
{
    const int result = ::close(m_fd) == 0 ? 0 : errno;
    // Linux gives the descriptor back even when close reports an error. Closing the number again
    // could close a file that another thread has opened since.
    m_fd = -1;
    return result;
}

std::optional<FileIdentity> IdentityOfFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

namespace {

// Counts only the renames that succeeded by way of a reserved name, over all threads.
std::atomic<int> g_renamesThroughReservedNames{0};

// Neither the no-replace flag nor hard links (exFAT or FAT through FUSE): the target's name is
// taken first by an empty file made only where nothing is, and the file is renamed over that. A
// file that turns up at the name meanwhile makes the reservation fail, so it is never replaced.
int RenameOntoReservedName(const std::string& from, const std::string& to)
{
    struct stat source {};
    // A missing source ends here, before an empty file is made at the target.
    if (::lstat(from.c_str(), &source) != 0) return errno;
    const int reserved = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (reserved < 0) return errno;
    ::close(reserved);
    if (::rename(from.c_str(), to.c_str()) == 0) {
        g_renamesThroughReservedNames.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    // Kept before the unlink that takes the reservation away, which may set errno anew.
    const int error = errno;
    ::unlink(to.c_str());
    return error;
}

}  // namespace

int RenamesThroughReservedNames()
{
    return g_renamesThroughReservedNames.load(std::memory_order_relaxed);
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Tries three ways in turn: the no-replace flag, a hard link, a reserved name. Only errors that
// mean "not supported here" lead on to the next; others, such as EEXIST for a taken target, are
// the answer.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    BeforeFileStep();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace flag: a hard link refuses an existing target too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return 0;
        // The old name could not be removed, so the new one is taken back: the file must not end
        // up under both.
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    return RenameOntoReservedName(from, to);
}

int RenameOver(const std::string& from, const std::string& to)
{
    BeforeFileStep();
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path)
{
    BeforeFileStep();
    // A file already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

std::string MakePrivateFolder(const std::string& parent)
{
    // The parent must end with "/". mkdtemp fills in the X's in place and makes the folder for its
    // owner only; the result is empty on failure.
    std::string path = parent + "romsift-XXXXXX";
    if (!::mkdtemp(path.data())) return {};
    return path + "/";
}

bool GlobMatches(const std::string& pattern, const std::string& text)
{
    // Without flags, "*" also matches "/" and a leading dot: "*.zip" matches "a/b.zip".
    return ::fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

std::string FileErrorText(int error)
{
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "File not found";
        case EACCES:
        case EPERM:
            return "File access denied";
        case ELOOP:
            return "It is a symbolic link, not the file itself";
        case EIO:
            return FormatText("I/O error %d", error);
        default:
            // The system's own words ("File exists", "No space left on device"), in English
            // whatever the locale, like every other text of the program.
            if (const char* words = ::strerrordesc_np(error)) return words;
            return FormatText("I/O error %d", error);
    }
}

std::string WithFileError(const std::string& text, int error)
{
    return text + " (" + FileErrorText(error) + ")";
}

void ThrowIfFailed(int error)
{
    if (error != 0) throw RomsiftError(FileErrorText(error));
}

void* MapMemory(size_t size)
{
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    // Only advice: without huge pages the memory works all the same.
    madvise(memory, size, MADV_HUGEPAGE);
    // The pages are taken now, writable: a table is looked up before it is written, and a page
    // first read maps the system's shared zero page, whose replacement at the first write makes
    // every processor that ran a thread of the program forget it (a scan of 1,000 files spent
    // 0.1 ms there). A system older than Linux 5.14 takes them page by page as before.
    madvise(memory, size, MADV_POPULATE_WRITE);
    return memory;
}

void UnmapMemory(void* memory, size_t size)
{
    // Null is let through for a FileContent that was moved from. The size must be the one given to
    // MapMemory.
    if (memory) munmap(memory, size);
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    // readlink writes no ending zero, so the length sets the end.
    return std::string(path, static_cast<size_t>(length));
}

std::string AccountHomeFolder()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no size to suggest. The strings of `entry` lie in this
    // buffer, so the folder is copied out on return.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::tm LocalTime(std::time_t time)
{
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

bool FileModifiedTime(const std::string& path, std::time_t& time)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    time = info.st_mtime;
    return true;
}

int SetFileModifiedTime(const std::string& path, std::time_t time)
{
    return ::utimensat(AT_FDCWD, path.c_str(), ModifiedTimeOnly(time).data(), 0) == 0 ? 0 : errno;
}

namespace {
constexpr int kBackgroundNice = 19;
std::atomic<bool> g_backgroundWork{false};
// The nice value a worker had before it lowered itself; none while it runs at that value.
thread_local std::optional<int> t_niceBeforeBackground;

// On Linux a nice value belongs to one thread, named by its thread id.
int SetThreadNiceValue(int nice)
{
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice) == 0 ? 0 : errno;
}
}  // namespace

void SetBackgroundWork(bool on)
{
    g_backgroundWork.store(on, std::memory_order_relaxed);
}

bool BackgroundWork()
{
    return g_backgroundWork.load(std::memory_order_relaxed);
}

// Brings the calling thread in line with the switch. A thread at 0 goes to 19 when it is turned on
// and remembers the 0; turned off, it goes back to 0 and forgets it. False only when the system
// refuses the way back up, which can need a privilege.
bool FollowBackgroundWork()
{
    const bool low = BackgroundWork();
    // A remembered value means the thread is lowered now, so when both agree there is nothing to
    // do.
    if (low == t_niceBeforeBackground.has_value()) return true;
    if (low) {
        // Read before lowering, as the old value cannot be learned afterwards.
        const int normal = ThreadNiceValue();
        // Where even lowering is refused, the thread works on as it is.
        if (SetThreadNiceValue(kBackgroundNice) == 0) t_niceBeforeBackground = normal;
        return true;
    }
    // On refusal the remembered value stays, so the next call tries again.
    if (SetThreadNiceValue(*t_niceBeforeBackground) != 0) return false;
    t_niceBeforeBackground.reset();
    return true;
}

int ThreadNiceValue()
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}
