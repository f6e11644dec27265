#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text files of the program: lines end with CR LF when written; LF, CR LF or CR are accepted when
// read.
std::vector<std::string> SplitTextLines(const std::string& content);
// The same lines as views into the content, for readers that keep few of them.
std::vector<std::string_view> SplitTextLineViews(std::string_view content);

// The line, counting from 1, that the byte at the offset is on (past the end: the last line).
int LineOfOffset(std::string_view text, size_t offset);

// Returns no lines for a file that cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Returns nothing when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
