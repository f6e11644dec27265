#include "text/display_path.h"

#include <filesystem>

#include "text/text_case.h"

namespace fs = std::filesystem;

namespace {

// The stored spelling of name inside folder: the entry of that exact name, else the one that
// differs only in letter case, else name itself (a folder we may not list).
std::string StoredName(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return name;
    std::string sameButCase;
    for (const auto& entry : entries) {
        std::string entryName = entry.path().filename().string();
        if (entryName == name) return name;
        if (sameButCase.empty() && EqualNoCase(entryName, name)) sameButCase = std::move(entryName);
    }
    return sameButCase.empty() ? name : sameButCase;
}

}  // namespace

std::string DisplayPath(const std::string& text)
{
    const std::string notFound = "Not found";
    const fs::path path = fs::path(text).lexically_normal();
    if (text.empty() || !path.has_root_directory()) return notFound;
    std::error_code error;
    if (!fs::exists(path, error)) return notFound;

    std::string drive = path.root_name().string();
    if (drive.size() == 2) drive = UpperText(drive);
    std::string result = drive;
    fs::path folder = path.root_path();
    for (const auto& part : path.relative_path()) {
        const std::string name = part.string();
        if (name.empty()) continue;  // what a trailing separator leaves
        result += static_cast<char>(fs::path::preferred_separator);
        result += StoredName(folder, name);
        folder /= name;
    }
    if (result.empty()) result = path.root_directory().string();
    return result;
}
