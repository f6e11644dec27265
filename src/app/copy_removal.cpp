#include "app/copy_removal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/program_folders.h"
#include "platform/desktop_trash.h"
#include "platform/path_taken.h"
#include "platform/platform.h"
#include "text/path_text.h"
#include "text/romsift_error.h"

namespace {

constexpr char kSetAsideMark[] = ".romsift-deleting-";

struct SetAside {
    std::string file;
    std::string trashRecord;  // empty when set aside in its folder
};

// A hidden name beside the file that no one else uses: this process's number is in it. The
// extension stays last, so a file a stop left set aside is listed by the next scan, as a
// duplicate to delete or, were it the last copy, as the rom it is.
std::string FreeSetAsideName(const std::string& path)
{
    const std::string name(FileNamePart(path));
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    const std::string stem = FolderPart(path) + "." +
                             name.substr(0, name.size() - extension.size()) + kSetAsideMark +
                             std::to_string(::getpid());
    std::string aside = stem + extension;
    for (int n = 2; PathTaken(aside); ++n) aside = stem + "-" + std::to_string(n) + extension;
    return aside;
}

int SetAsideInFolder(const std::string& path, SetAside& aside)
{
    aside.file = FreeSetAsideName(path);
    // The name is this process's own and free: a plain rename, which every file system has.
    return RenameOver(path, aside.file);
}

int SetAsideInTrash(const std::string& path, SetAside& aside)
{
    std::string trash;
    try {
        trash = DesktopTrashFolder(RunningProgramSources({}));
    } catch (const RomsiftError&) {
        return EACCES;
    }
    TrashedFile trashed;
    const int error = MoveToDesktopTrash(path, trash, &trashed);
    if (error == 0) aside = {trashed.file, trashed.record};
    return error;
}

// Puts the set-aside file back at its name; why it could not, or empty.
std::string PutBack(const SetAside& aside, const std::string& path)
{
    if (const int error = RenameNoReplace(aside.file, path))
        return "it could not be put back (" + FileErrorText(error) + ") and is now \"" +
               aside.file + "\"";
    if (!aside.trashRecord.empty()) RemoveFile(aside.trashRecord);
    return {};
}

}  // namespace

int RemoveCopy(const std::string& path, bool permanently,
               const std::function<std::string(const std::string& setAside)>& whyKeep,
               std::string& why)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        const int error = errno;
        why = FileErrorText(error);
        return error;
    }
    if (S_ISLNK(info.st_mode)) {
        why = FileErrorText(ELOOP);
        return ECANCELED;
    }
    SetAside aside;
    if (const int error =
            permanently ? SetAsideInFolder(path, aside) : SetAsideInTrash(path, aside)) {
        why = FileErrorText(error);
        return error;
    }
    why = whyKeep(aside.file);
    if (!why.empty()) {
        const std::string notBack = PutBack(aside, path);
        if (notBack.empty()) return ECANCELED;
        why += "; " + notBack;
        return EIO;
    }
    if (!permanently) return 0;
    if (const int error = RemoveFile(aside.file)) {
        why = FileErrorText(error) + "; it is now \"" + aside.file + "\"";
        return error;
    }
    return 0;
}
