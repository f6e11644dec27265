#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "platform/file_stamp.h"

// The few operating-system calls the engine makes that the standard library does not cover.
// Everything here is POSIX; a port to another system replaces this file and platform.cpp.

// A file opened for reading only; closed when destroyed.
class ReadOnlyFile final {
public:
    ReadOnlyFile() = default;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // Returns 0, or the system's error number. A folder does not open. `stamp`, when given, gets
    // the file's stamp as it was opened, before anything is read.
    int Open(const std::string& path, std::optional<FileStamp>* stamp = nullptr);
    // Bytes read (0 at the end), or -1 with errno kept in LastError().
    int64_t Read(void* buffer, uint64_t count);
    int64_t ReadAt(void* buffer, uint64_t count, uint64_t offset);
    // The size when the file was opened (the scan opens thousands of files a second, and every
    // system call counts), or -1 when it could not be taken.
    int64_t Size() const { return m_size; }
    int LastError() const { return m_lastError; }

private:
    friend class WriteOnlyFile;
    int m_fd = -1;
    int m_lastError = 0;
    int64_t m_size = -1;
};

// Whether standard input / standard error is a terminal (the command line draws a progress bar
// and asks questions only there).
bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

// A file opened for writing: a new (or emptied) one, or an existing one changed in place.
// Every call returns 0 or the system's error number.
class WriteOnlyFile final {
public:
    WriteOnlyFile() = default;
    WriteOnlyFile(const WriteOnlyFile&) = delete;
    WriteOnlyFile& operator=(const WriteOnlyFile&) = delete;
    ~WriteOnlyFile();

    int Create(const std::string& path);
    // Creates the file only when nothing is at the path yet (EEXIST otherwise).
    int CreateNew(const std::string& path);
    int OpenExisting(const std::string& path);
    // Creates a file without a name in the folder, which the system removes when it is closed
    // unless Link gave it one first: a program that stops leaves nothing behind. EOPNOTSUPP where
    // the file system or the system cannot make one.
    int CreateUnnamed(const std::string& folder);
    // Gives the unnamed file the path, only while the path is free (EEXIST otherwise).
    int Link(const std::string& path) const;
    // A path that opens the file again, for reading it back (also the unnamed one).
    std::string PathToOpenAgain() const;
    // Writes every byte, also when the system takes them in several pieces.
    int Write(const void* data, uint64_t count);
    // Appends `count` bytes of the source from `offset` on. The kernel copies them where the
    // file systems let it (no trip through the program's memory, a shared extent on some);
    // elsewhere they go through a 32 KiB buffer. EIO when the source ends before them.
    int AppendFrom(ReadOnlyFile& source, uint64_t offset, uint64_t count);
    int WriteAt(const void* data, uint64_t count, uint64_t offset);
    int SetSize(uint64_t size);
    // Gives the file the permission bits of another (a copy that is to stand in its place).
    int CopyPermissionsFrom(const std::string& path);
    // Gives the file the modification time, leaving its access time as it is.
    int SetModifiedTime(std::time_t time);
    // Asks the system to start writing the bytes to the disk, without waiting: a Sync after other
    // work then has less to wait for.
    void StartWriting();
    // Waits until the bytes are on the disk, so the file can safely replace another.
    int Sync();
    // A write the system had only buffered can still fail here.
    int Close();

private:
    int m_fd = -1;
};

// Which file a path names, through any links: two paths with one identity are one file (a link,
// a hard link, a bind mount, a folder given twice).
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    size_t operator()(const FileIdentity& file) const
    {
        return static_cast<size_t>(file.inode * 0x9E3779B97F4A7C15ull ^ file.device);
    }
};

// Empty when the path names nothing that can be reached.
std::optional<FileIdentity> IdentityOfFile(const std::string& path);
// The identity found when the file was looked at, or, when there is none, asked of the system now.
inline std::optional<FileIdentity> IdentityOfFile(const std::string& path,
                                                  const std::optional<FileIdentity>& known)
{
    return known ? known : IdentityOfFile(path);
}
// Whether the path itself is a symbolic link (whatever it leads to).
bool IsSymbolicLink(const std::string& path);

// Renames a file, but never over an existing one (EEXIST then). Returns 0 or the error number.
// Where the file system has neither a rename that refuses to replace nor hard links, the new name
// is first reserved by an empty file made only where nothing is, and the file renamed over it.
int RenameNoReplace(const std::string& from, const std::string& to);

// How many renames RenameNoReplace made through a reserved name since the program started.
int RenamesThroughReservedNames();

// Renames a file, replacing whatever file is at the target, in one step. 0 or the error number.
int RenameOver(const std::string& from, const std::string& to);

// Removes a file (not a folder); 0, also when nothing was there, or the error number.
int RemoveFile(const std::string& path);

// Creates a new folder of a name no one else has inside `parent` (which ends with the separator),
// that only its owner may enter. Its path, ending with the separator, or empty on failure.
std::string MakePrivateFolder(const std::string& parent);

// Whether the text matches a shell pattern (*, ?, [...]); "*" also spans separators.
bool GlobMatches(const std::string& pattern, const std::string& text);

// The text the user sees for a system error number: the run-time file layer's for a missing or
// forbidden file, else the system's own words ("File exists", "No space left on device").
std::string FileErrorText(int error);
// The text followed by that text in brackets: "cannot create file x (File access denied)".
std::string WithFileError(const std::string& text, int error);
// Throws RomsiftError with that text, unless the error number is 0.
void ThrowIfFailed(int error);

// Zeroed memory straight from the system, with huge pages asked for: for a large working set
// that lives briefly, where taking memory one small page at a time costs more than the work
// done in it. Null when the system has none to give.
void* MapMemory(size_t size);
void UnmapMemory(void* memory, size_t size);

// The full path of the running executable, or empty.
std::string ExecutablePath();

// The running user's home folder as the system's user database records it (for when HOME is not
// set), or empty.
std::string AccountHomeFolder();

std::tm LocalTime(std::time_t time);

// When the file was last written; false when it cannot be read (a file that has gone).
bool FileModifiedTime(const std::string& path, std::time_t& time);
// Sets when the file was last written; 0 or the system's error number.
int SetFileModifiedTime(const std::string& path, std::time_t time);

// Work in background. While it is on, the threads that read files for the program's work run at
// the lowest priority, so every other task goes first. The window's own thread keeps its
// priority: a thread can always be lowered, but an ordinary user's thread can never be raised
// again, and switching background work off must take effect.
void SetBackgroundWork(bool on);
bool BackgroundWork();
// For a worker thread, before each item: brings its priority in step with BackgroundWork().
// False when the system refuses to raise it again; the thread should then leave the rest of the
// work to threads that run at normal priority.
bool FollowBackgroundWork();
// The calling thread's nice value, from -20 (first) to 19 (last).
int ThreadNiceValue();
