#include "platform/text_lines.h"

#include <algorithm>
#include <fstream>

#include "platform/platform.h"

std::vector<std::string_view> SplitTextLineViews(std::string_view content)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    const size_t size = content.size();
    while (start < size) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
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
