/*
 * Looks at the entry itself; an error counts as not taken.
 */
#include "platform/path_taken.h"

#include <filesystem>

bool PathTaken(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}
