/*
 * Lists the database files of several folders and finds the path of one by its file name.
 * BuildFormatList reads two header lines from each .romdata file, sorts the results without regard
 * to case and moves names that begin with a bracket to the end. Both public functions walk the
 * folders in the order given, so an earlier folder is preferred when a file name occurs in
 * several.
 */
#include "romdb/format_list.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/platform.h"
#include "text/text_case.h"

namespace fs = std::filesystem;

namespace {

struct FormatItem {
    std::string sortText;  // the selector's item text: "line1",line2,"file"
    FormatInfo info;
};

// The file's first two lines, without their line ends; false when it cannot be read (a folder
// does not open). Read a block at a time, not through a stream: the formats are listed at every
// start, and a stream's set-up costs more than the reading.
bool ReadHeaderLines(const std::string& path, std::string& line1, std::string& line2)
{
    ReadOnlyFile file;
    if (file.Open(path) != 0) return false;
    std::string head;
    size_t lineEnds = 0;
    while (lineEnds < 2) {
        char block[4096];
        const int64_t got = file.Read(block, sizeof block);
        if (got < 0) return false;
        if (got == 0) break;
        head.append(block, static_cast<size_t>(got));
        lineEnds += static_cast<size_t>(std::count(head.end() - got, head.end(), '\n'));
    }
    // Cuts one line and returns where the next starts: for "!A\r\n!.b" the first line is "!A" and
    // the result is 4. The clamp covers a start past the end, so a file without a second line
    // gives an empty one.
    const auto takeLine = [&head](size_t from, std::string& line) {
        from = std::min(from, head.size());
        const size_t end = std::min(head.find('\n', from), head.size());
        line = head.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return end + 1;
    };
    takeLine(takeLine(0, line1), line2);
    return true;
}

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
        // With an error code, a folder that cannot be opened yields an empty range instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const fs::path& path = entry.path();
            if (!EqualNoCase(path.extension().string(), ".romdata")) continue;
            const std::string fileName = path.filename().string();
            if (taken.count(fileName)) continue;
            std::string line1, line2;
            if (!ReadHeaderLines(path.string(), line1, line2)) continue;
            // Recorded only after a successful read, so an unreadable copy does not hide a
            // readable one in a later folder.
            taken.insert(fileName);
            items.push_back({"\"" + line1 + "\"," + line2 + ",\"" + fileName + "\"",
                             {AfterFirstChar(line1), AfterFirstChar(line2), fileName}});
        }
    }
    std::sort(items.begin(), items.end(), [](const FormatItem& a, const FormatItem& b) {
        return CompareNoCase(a.sortText, b.sortText) < 0;
    });
    // Stable, to keep the sorted order within both groups.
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
    // Folder and name are joined as they are, so each folder must end with its separator.
    for (const std::string& folder : folders)
        if (IsDatabaseFile(folder + fileName)) return folder + fileName;
    // When no folder holds the file, the result is still a path, in the first folder.
    return folders.empty() ? fileName : folders.front() + fileName;
}
