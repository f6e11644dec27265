/*
 * Tests paths without following links, and lengthens a name until nothing holds it: a.txt, a_.txt,
 * a__.txt.
 */
#include "base/free_path.h"

#include <filesystem>

#include "base/path_text.h"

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
