/*
 * Scans the database folders, reads the first two lines of each .romdata file it takes and turns
 * them into the sorted list of formats. Folder order decides between files of the same name, and
 * BuildFormatList and DatabasePath both go by it and by IsDatabaseFile. DatabasePath joins folder
 * and name as they stand, so each folder must end with its separator.
 */
#include "romdb/format_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "text/text_case.h"

namespace fs = std::filesystem;

namespace {

struct FormatItem {
    std::string sortText;  // the selector's item text: "line1",line2,"file"
    FormatInfo info;
};

bool ReadHeaderLines(const fs::path& path, std::string& line1, std::string& line2)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    auto readLine = [&in](std::string& line) {
        // The file is opened in binary, so the CR of a CR LF ending is removed here.
        if (std::getline(in, line) && !line.empty() && line.back() == '\r') line.pop_back();
    };
    readLine(line1);
    readLine(line2);
    // Reaching the end early is no failure: a file with fewer lines leaves the rest empty.
    return !in.bad();
}

// Drops the one-character mark, written as ! by MakeRomdataText, that begins both header lines.
std::string AfterFirstChar(const std::string& text)
{
    return text.empty() ? text : text.substr(1);
}

bool IsDatabaseFile(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error) && !fs::is_directory(path, error);
}

}  // namespace

std::vector<FormatInfo> BuildFormatList(const std::vector<std::string>& folders)
{
    std::vector<FormatItem> items;
    std::set<std::string> taken;
    for (const std::string& folder : folders) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const fs::path& path = entry.path();
            if (!EqualNoCase(path.extension().string(), ".romdata")) continue;
            if (!IsDatabaseFile(path)) continue;
            const std::string fileName = path.filename().string();
            // The name is claimed before the header is read, so an unreadable file still hides its
            // namesakes in later folders.
            if (!taken.insert(fileName).second) continue;
            std::string line1, line2;
            if (!ReadHeaderLines(path, line1, line2)) continue;
            items.push_back({"\"" + line1 + "\"," + line2 + ",\"" + fileName + "\"",
                             {AfterFirstChar(line1), AfterFirstChar(line2), fileName}});
        }
    }
    std::sort(items.begin(), items.end(), [](const FormatItem& a, const FormatItem& b) {
        return CompareNoCase(a.sortText, b.sortText) < 0;
    });
    // Stable, so both groups keep their sorted order.
    std::stable_partition(items.begin(), items.end(), [](const FormatItem& item) {
        return item.info.displayName.empty() || item.info.displayName[0] != '[';
    });
    std::vector<FormatInfo> formats;
    formats.reserve(items.size());
    for (auto& item : items) formats.push_back(std::move(item.info));
    return formats;
}

std::string DatabasePath(const std::vector<std::string>& folders, const std::string& fileName)
{
    for (const std::string& folder : folders)
        if (IsDatabaseFile(folder + fileName)) return folder + fileName;
    return folders.empty() ? fileName : folders.front() + fileName;
}
