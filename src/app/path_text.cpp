/*
 * Takes apart and completes paths purely as text, without looking at the disk.
 */
#include "app/path_text.h"

#include <filesystem>

char PathSeparator()
{
    return static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string_view FileNamePart(std::string_view path)
{
    const size_t separator = path.rfind(PathSeparator());
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string WithTrailingSeparator(std::string folder)
{
    // An empty folder becomes the separator alone, which is the root on POSIX.
    if (folder.empty() || folder.back() != PathSeparator()) folder += PathSeparator();
    return folder;
}
