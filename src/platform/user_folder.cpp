/*
 * Creates missing folders by recursion, parents first, and restricts only those it made itself.
 */
#include "platform/user_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

bool MakeUserFolder(const std::string& folder)
{
    std::error_code error;
    fs::path path = fs::path(folder).lexically_normal();
    // "/a/b/" has an empty last part, so it becomes "/a/b" before its parent is taken.
    if (!path.has_filename()) path = path.parent_path();
    if (fs::is_directory(path, error)) return true;
    if (path.has_parent_path() && path.parent_path() != path &&
        !MakeUserFolder(path.parent_path().string()))
        return false;
    if (fs::create_directory(path, error))
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    return fs::is_directory(path, error);
}
