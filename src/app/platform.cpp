/*
 * Wraps the system calls for reading files, terminals, the executable's path, local time and
 * process priority. ReadOnlyFile owns one descriptor, which Open must obtain before anything is
 * read; Read, ReadAt and Size return -1 on failure and keep errno in m_lastError.
 */
#include "app/platform.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/text_format.h"

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

int ReadOnlyFile::Open(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) return m_lastError = errno;
    struct stat info {};
    // Opening a directory for reading succeeds on POSIX systems, so it is turned away here rather
    // than at the first read.
    if (::fstat(m_fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return m_lastError = EISDIR;
    }
    return 0;
}

int64_t ReadOnlyFile::Read(void* buffer, uint64_t count)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, count);
        if (got >= 0) return got;
        // A signal that interrupts the call is no failure; the read is tried again.
        if (errno != EINTR) {
            m_lastError = errno;
            return -1;
        }
    }
}

int64_t ReadOnlyFile::ReadAt(void* buffer, uint64_t count, uint64_t offset)
{
    uint64_t done = 0;
    // pread may return less than asked: for 100 bytes at offset 50, a first 60 leaves 40 to read
    // at 110. A result below count therefore means the file ended.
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

int64_t ReadOnlyFile::Size()
{
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        m_lastError = errno;
        return -1;
    }
    return info.st_size;
}

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::string FileErrorText(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "File not found";
    case EACCES:
    case EPERM: return "File access denied";
    default: return FormatText("I/O error %d", error);
    }
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the text is built from the length it returns.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, static_cast<size_t>(length));
}

std::tm LocalTime(std::time_t time)
{
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

void SetLowProcessPriority(bool low) { ::setpriority(PRIO_PROCESS, 0, low ? 19 : 0); }
