#include "platform/text_lines.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/platform.h"

std::vector<std::string_view> SplitTextLineViews(std::string_view content)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    const size_t size = content.size();
    const char* data = content.data();
    // The next line feed at or after `start`, found once for all the lines a lone carriage return
    // ends before it (find_first_of would call memchr for every byte: a database is read at the
    // start of every piece of work).
    size_t lineFeed = 0;
    bool lineFeedKnown = false;
    while (start < size) {
        if (!lineFeedKnown || lineFeed < start) {
            const void* found = std::memchr(data + start, '\n', size - start);
            lineFeed = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
            lineFeedKnown = true;
        }
        const void* carriageReturn = std::memchr(data + start, '\r', lineFeed - start);
        const size_t end =
            carriageReturn ? static_cast<size_t>(static_cast<const char*>(carriageReturn) - data)
                           : lineFeed;
        if (end == size) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
        if (content[end] == '\r' && start < size && content[start] == '\n') ++start;
    }
    return lines;
}

std::vector<std::string> SplitTextLines(const std::string& content)
{
    const auto views = SplitTextLineViews(content);
    return {views.begin(), views.end()};
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    ReadOnlyFile file;
    if (file.Open(path) != 0) return std::nullopt;
    // Read straight into a string of the file's size, one byte more to find its end in the same
    // read: a database is read at every start, and a cold start pays for each copy's pages. A
    // file that grows meanwhile is read to its end all the same.
    std::string content(file.Size() > 0 ? static_cast<size_t>(file.Size()) + 1 : size_t{64} << 10,
                        '\0');
    size_t size = 0;
    for (;;) {
        if (size == content.size()) content.resize(content.size() * 2);
        const int64_t got = file.Read(content.data() + size, content.size() - size);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    content.resize(size);
    return content;
}

std::vector<std::string> ReadTextLines(const std::string& path)
{
    auto content = ReadWholeFile(path);
    return content ? SplitTextLines(*content) : std::vector<std::string>{};
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& line : lines) out << line << "\r\n";
    out.flush();
    return static_cast<bool>(out);
}

int LineOfOffset(std::string_view text, size_t offset)
{
    const auto end = text.begin() + static_cast<ptrdiff_t>(std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}
