#include "ops/file_steps.h"

#include <cerrno>
#include <filesystem>

#include "base/path_text.h"
#include "base/platform.h"
#include "scan/file_crc32.h"

namespace fs = std::filesystem;

namespace {

// Copies every byte into the new file and waits until they are on the disk; then reads the copy
// back and compares its CRC with the source's, so a move never trades a rom for a damaged one.
int CopyAndCheck(ReadOnlyFile& source, WriteOnlyFile& copy, const std::string& from,
                 const std::string& to)
{
    if (source.Size() < 0) return source.LastError() != 0 ? source.LastError() : EIO;
    if (const int error = copy.AppendFrom(source, 0, static_cast<uint64_t>(source.Size())))
        return error;
    // A move keeps what the file was; a copy that cannot take its mode is still the same rom.
    copy.CopyPermissionsFrom(from);
    if (const int error = copy.Sync()) return error;
    if (const int error = copy.Close()) return error;
    const std::string crc = FileCrc32(to);
    return crc != kNoCrc && crc == FileCrc32(from) ? 0 : EIO;
}

// The move to another file system: the source goes only once a checked copy stands.
int CopyThenRemove(const std::string& from, const std::string& to)
{
    ReadOnlyFile source;
    if (const int error = source.Open(from)) return error;
    WriteOnlyFile copy;
    if (const int error = copy.CreateNew(to)) return error;
    std::error_code ignored;
    int error = CopyAndCheck(source, copy, from, to);
    if (error == 0) {
        std::error_code noTime;
        const fs::file_time_type written = fs::last_write_time(from, noTime);
        if (!noTime) fs::last_write_time(to, written, ignored);
        // A source someone else removed meanwhile leaves the copy as the only one: it stays.
        std::error_code removal;
        fs::remove(from, removal);
        error = removal.value();
    }
    if (error != 0) fs::remove(to, ignored);
    return error;
}

}  // namespace

int MoveFile(const std::string& from, const std::string& to)
{
    if (from == to) return 0;
    const int error = RenameNoReplace(from, to);
    return error == EXDEV ? CopyThenRemove(from, to) : error;
}

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool CreateFolderPath(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    return FolderExists(path);
}

bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    return WithTrailingSeparator(a) == WithTrailingSeparator(b) || fs::equivalent(a, b, error);
}

void MakeWritable(const std::string& path)
{
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
}

bool RemoveFilesPermanently(const std::vector<std::string>& paths)
{
    bool all = true;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!std::filesystem::remove(path, error)) all = false;
    }
    return all;
}
