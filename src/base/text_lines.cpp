/*
 * Splits text at CR, LF or CRLF, and reads and writes whole files in binary mode so that line ends
 * pass unchanged.
 */
#include "base/text_lines.h"

#include <algorithm>
#include <fstream>
#include <sstream>

// The views point into content, which must outlive them.
std::vector<std::string_view> SplitTextLineViews(std::string_view content)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    const size_t size = content.size();
    // A final line end adds no empty line: "a\n" gives one line, and empty text gives none.
    while (start < size) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
        // CRLF counts as one end, while "a\n\nb" keeps its empty middle line.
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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail state on content, not on in, so it gives an empty string, not
    // nullopt.
    if (in.bad()) return std::nullopt;
    return content.str();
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
    // Flushing brings a late write error into the stream's state before it is tested.
    out.flush();
    return static_cast<bool>(out);
}

int LineOfOffset(std::string_view text, size_t offset)
{
    const auto end = text.begin() + static_cast<ptrdiff_t>(std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}
