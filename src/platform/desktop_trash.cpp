#include "platform/desktop_trash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/user_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr char kInfoExtension[] = ".trashinfo";

// The device the path is on or would be on once made: that of the nearest folder above it that
// is there.
std::optional<uint64_t> DeviceOfNearest(fs::path path)
{
    for (;;) {
        if (const auto found = IdentityOfFile(path.string())) return found->device;
        if (!path.has_relative_path()) return std::nullopt;
        path = path.parent_path();
    }
}

// The top folder of the file system that holds the folder: the highest folder above it (the
// folder's real path, links resolved) still on its device.
fs::path TopFolderOf(fs::path folder, uint64_t device)
{
    while (folder.has_relative_path()) {
        const fs::path parent = folder.parent_path();
        const auto above = IdentityOfFile(parent.string());
        if (!above || above->device != device) break;
        folder = parent;
    }
    return folder;
}

// A folder of the user's own: made, open to its owner only, when missing; refused when it is a
// link or belongs to somebody else, as another user could then read or redirect what goes in.
int UsePrivateFolder(const fs::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return errno;
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) return EACCES;
    return 0;
}

struct TrashFolder {
    fs::path folder;
    // Where the recorded paths are relative to; empty for the user's own trash, whose records
    // hold absolute paths.
    fs::path top;
};

// The trash folders at the top of a file system the user may use, the shared one first.
std::vector<TrashFolder> TopTrashFolders(const fs::path& top)
{
    std::vector<TrashFolder> folders;
    const std::string user = std::to_string(::geteuid());
    const fs::path shared = top / ".Trash";
    struct stat status {};
    if (::lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        (status.st_mode & S_ISVTX) != 0)
        folders.push_back({shared / user, top});
    folders.push_back({top / (".Trash-" + user), top});
    return folders;
}

int PrepareTrash(const TrashFolder& trash)
{
    if (trash.top.empty()) {
        if (!MakeUserFolder(trash.folder.string())) return EACCES;
    } else if (const int error = UsePrivateFolder(trash.folder)) {
        return error;
    }
    if (const int error = UsePrivateFolder(trash.folder / "files")) return error;
    return UsePrivateFolder(trash.folder / "info");
}

// The path as a file URL writes it: every byte but the unreserved ones and the separator escaped.
std::string UrlEscaped(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
                           c == '/';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

std::string InfoText(const fs::path& file, const TrashFolder& trash)
{
    const std::string recorded =
        trash.top.empty() ? file.string() : file.lexically_relative(trash.top).string();
    const std::tm now = LocalTime(std::time(nullptr));
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &now);
    return "[Trash Info]\nPath=" + UrlEscaped(recorded) + "\nDeletionDate=" + date + "\n";
}

// Writes the record of the file under the name; 0, or the system's error number (EEXIST when a
// record of that name is there), and then no record is left.
int WriteRecord(const std::string& record, const std::string& text)
{
    WriteOnlyFile file;
    int error = file.CreateNew(record);
    if (error == EEXIST) return error;
    if (error == 0) error = file.Write(text.data(), text.size());
    if (error == 0) error = file.Close();
    if (error != 0) RemoveFile(record);
    return error;
}

// The file goes under its own name, or the first of name.2, name.3... that neither a record nor
// a file in the trash has.
int MoveInto(const fs::path& file, const TrashFolder& trash, TrashedFile* trashed)
{
    if (const int error = PrepareTrash(trash)) return error;
    const std::string name = file.filename().string();
    const std::string text = InfoText(file, trash);
    for (int copy = 1;; ++copy) {
        const std::string candidate = copy == 1 ? name : name + "." + std::to_string(copy);
        const std::string record = (trash.folder / "info" / (candidate + kInfoExtension)).string();
        int error = WriteRecord(record, text);
        if (error == EEXIST) continue;
        if (error != 0) return error;
        const std::string placed = (trash.folder / "files" / candidate).string();
        error = RenameNoReplace(file.string(), placed);
        if (error == 0) {
            if (trashed) *trashed = {placed, record};
            return 0;
        }
        RemoveFile(record);
        if (error != EEXIST) return error;
    }
}

}  // namespace

int MoveToDesktopTrash(const std::string& path, const std::string& homeTrash, TrashedFile* trashed)
{
    std::error_code failure;
    const fs::path given = fs::absolute(path, failure);
    if (failure) return failure.value();
    // The file itself is never followed (a link goes, not what it leads to); its folder is.
    const fs::path folder = fs::canonical(given.parent_path(), failure);
    if (failure) return failure.value();
    const fs::path file = folder / given.filename();
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) return errno;
    const auto folderIdentity = IdentityOfFile(folder.string());
    if (!folderIdentity) return errno;
    const uint64_t device = folderIdentity->device;

    // A folder bind-mounted elsewhere shares the device number but refuses the rename.
    const fs::path home = fs::path(homeTrash).lexically_normal().parent_path();
    if (DeviceOfNearest(home) == device) {
        const int error = MoveInto(file, {home, {}}, trashed);
        if (error != EXDEV) return error;
    }
    int error = EXDEV;
    for (const TrashFolder& trash : TopTrashFolders(TopFolderOf(folder, device))) {
        error = MoveInto(file, trash, trashed);
        if (error == 0 || error == ENOENT) return error;
    }
    return error;
}
