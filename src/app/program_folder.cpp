/*
 * Takes the first folder that is not empty: the named one, ROMSIFT_HOME, then the executable's
 * own, and ends it with the separator.
 */
#include "app/program_folder.h"

#include <cstdlib>
#include <filesystem>

#include "base/path_text.h"
#include "base/platform.h"

std::string ProgramFolder(const std::string& named)
{
    std::string folder = named;
    if (folder.empty())
        if (const char* home = std::getenv("ROMSIFT_HOME")) folder = home;
    if (folder.empty()) folder = std::filesystem::path(ExecutablePath()).parent_path().string();
    return WithTrailingSeparator(std::move(folder));
}
