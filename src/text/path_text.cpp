/*
 * Cuts and joins path texts at two offsets, the start of the file name and the start of the
 * extension, without looking at the disk. When there is no separator or no extension, the offsets
 * become 0 and the text's size, so the cuts need no special case.
 */
#include "text/path_text.h"

#include <filesystem>

char PathSeparator()
{
    return static_cast<char>(std::filesystem::path::preferred_separator);
}

namespace {

size_t FileNameStart(std::string_view path)
{
    const size_t separator = path.rfind(PathSeparator());
    return separator == std::string_view::npos ? 0 : separator + 1;
}

size_t ExtensionStart(std::string_view path)
{
    const size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder: "a.b/c" has no extension.
    return dot == std::string_view::npos || dot < FileNameStart(path) ? path.size() : dot;
}

}  // namespace

std::string_view FileNamePart(std::string_view path)
{
    return path.substr(FileNameStart(path));
}

std::string WithTrailingSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != PathSeparator()) folder += PathSeparator();
    return folder;
}

std::string FolderPart(std::string_view path)
{
    return std::string(path.substr(0, FileNameStart(path)));
}

std::string ExtensionOf(std::string_view path)
{
    return std::string(path.substr(ExtensionStart(path)));
}

std::string InsertBeforeExtension(std::string_view path, std::string_view text)
{
    std::string result(path);
    result.insert(ExtensionStart(path), text);
    return result;
}

std::string ReplaceExtension(std::string_view path, std::string_view extension)
{
    return std::string(path.substr(0, ExtensionStart(path))) + std::string(extension);
}

bool IsPlainFileName(std::string_view name)
{
    // The length 3 keeps the NUL in the set; without it the literal would end there.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
