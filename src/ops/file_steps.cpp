#include "ops/file_steps.h"

#include <cerrno>
#include <filesystem>

#include "app/copy_removal.h"
#include "platform/pending_file.h"
#include "platform/platform.h"
#include "scan/file_crc32.h"
#include "text/path_text.h"

namespace fs = std::filesystem;

namespace {

// The move to another file system: the file is copied beside its new name, flushed, and the
// copy's CRC compared with the source's; only then does the copy take the new name and the source
// go, so a move never trades a rom for a damaged one and a stop half-way leaves the source whole
// and at most the temporary copy (the new name with ".tmp" appended).
int CopyThenRemove(const std::string& from, const std::string& to)
{
    ReadOnlyFile source;
    if (const int error = source.Open(from)) return error;
    if (source.Size() < 0) return source.LastError() != 0 ? source.LastError() : EIO;
    if (PathTaken(to)) return EEXIST;
    PendingFile copy(to);
    if (const int error = copy.Create()) return error;
    if (const int error = copy.File().AppendFrom(source, 0, static_cast<uint64_t>(source.Size())))
        return error;
    // A move keeps what the file was; a copy that cannot take its mode is still the same rom.
    copy.File().CopyPermissionsFrom(from);
    if (const int error = copy.Flush()) return error;
    if (const int error = copy.Close()) return error;
    const std::string crc = FileCrc32(copy.TempPath());
    if (crc == kNoCrc || crc != FileCrc32(from)) return EIO;
    std::error_code noTime;
    const fs::file_time_type written = fs::last_write_time(from, noTime);
    std::error_code ignored;
    if (!noTime) fs::last_write_time(copy.TempPath(), written, ignored);
    if (const int error = copy.Commit(false)) return error;
    // The source goes only while the copy, read from the disk once the source is set aside, is
    // still whole. A source someone else removed meanwhile leaves the copy as the only one: it
    // stays.
    std::string why;
    const int error = RemoveCopy(
        from, true,
        [&](const std::string&) {
            return FileCrc32(to) == crc ? std::string() : "the copy " + to + " has changed";
        },
        why);
    if (error == ENOENT) return 0;
    // The copy goes only where the source is back at its name.
    if (error != 0 && PathTaken(from)) RemoveFile(to);
    return error == ECANCELED ? EIO : error;
}

}  // namespace

int MoveFile(const std::string& from, const std::string& to)
{
    if (from == to) return 0;
    // A link moved in place of its file would leave the rom behind and dangle where it went.
    if (IsSymbolicLink(from)) return ELOOP;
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
