#include "ops/file_steps.h"

#include <filesystem>

#include "base/path_text.h"
#include "base/platform.h"

bool PathTaken(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string FreePathLike(std::string path, const std::string& own)
{
    while (path != own && PathTaken(path)) path = InsertBeforeExtension(path, "_");
    return path;
}

int RenameFile(const std::string& from, const std::string& to)
{
    return from == to ? 0 : RenameNoReplace(from, to);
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
