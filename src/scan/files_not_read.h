#pragma once

#include <string>
#include <string_view>

class ActivityLog;

// The files a scan passes over without a row because it cannot read them: archives that give
// no entry (not a zip, damaged, encrypted, empty) and archives of the kinds Romsift does not read
// yet. The rows stay as they are; the log names each file and the scan's summary counts them.

// Whether a file's extension (without its full stop, any letter case) is of such an archive.
bool IsOtherArchiveExtension(std::string_view extension);

// " - \"<path>\" not read: <why>".
void LogNotRead(ActivityLog& log, const std::string& path, const std::string& why);
// The line for an archive of another kind.
void LogOtherArchive(ActivityLog& log, const std::string& path);

// The summary's line, which begins so; logged only when some file was not read.
inline constexpr std::string_view kNotReadSummaryStart = "Not read: ";
void LogNotReadSummary(ActivityLog& log, int unreadableZips, int otherArchives);
