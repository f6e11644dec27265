/*
 * Tells by extension which archives Romsift leaves unread, and words the log lines for a file not
 * read and for the totals its caller counted.
 */
#include "scan/files_not_read.h"

#include <algorithm>
#include <array>

#include "platform/activity_log.h"
#include "text/text_case.h"

namespace {

// Files of one compressed rom that are not gzip files, and archives no reader here knows.
constexpr std::array<std::string_view, 7> kOtherArchiveExtensions = {"ace", "arj", "bz2", "lha",
                                                                     "lzh", "xz",  "zst"};

}  // namespace

// Takes the extension without its dot, in any letter case: "XZ" matches, ".xz" does not.
bool IsOtherArchiveExtension(std::string_view extension)
{
    return std::any_of(
        kOtherArchiveExtensions.begin(), kOtherArchiveExtensions.end(),
        [extension](std::string_view other) { return EqualNoCase(extension, other); });
}

void LogNotRead(ActivityLog& log, const std::string& path, const std::string& why)
{
    log.LogLineFmt(" - \"%s\" not read: %s", path, why);
}

void LogOtherArchive(ActivityLog& log, const std::string& path)
{
    // Only the last dot counts, and it stays in the message: "a.tar.XZ" gives ".xz archives". The
    // path must contain one, since substr throws std::out_of_range on npos.
    const size_t dot = path.rfind('.');
    LogNotRead(
        log, path,
        "Romsift does not read " + LowerText(std::string_view(path).substr(dot)) + " archives yet");
}

void LogNotReadSummary(ActivityLog& log, int unreadableZips, int otherArchives)
{
    // One count above zero is enough for the line, which then shows the other as 0.
    if (unreadableZips == 0 && otherArchives == 0) return;
    log.LogLineFmt(
        "%s%d archive(s) that cannot be read, %d archive(s) of kinds Romsift does not read",
        std::string(kNotReadSummaryStart), unreadableZips, otherArchives);
}
