#include "cli/cli_rows.h"

#include <algorithm>
#include <future>

#include "cli/tsv_record.h"
#include "platform/platform.h"
#include "text/path_text.h"

namespace {

bool RowMatches(const std::string& pattern, const std::string& location,
                const std::vector<std::string>& folders)
{
    if (pattern.empty() || pattern[0] == PathSeparator() || pattern[0] == '*')
        return GlobMatches(pattern, location);
    for (const std::string& folder : folders) {
        const std::string prefix = WithTrailingSeparator(folder);
        if (location.rfind(prefix, 0) == 0 && GlobMatches(pattern, location.substr(prefix.size())))
            return true;
    }
    return false;
}

// Rows made into text at a time: one such block on each of two threads.
constexpr int kRowsPerBlock = 4096;

// The records of the rows from `first` up to `end`.
std::string RowRecords(const RomList& list, int first, int end)
{
    std::string text;
    for (int i = first; i < end; ++i) {
        const RomRowView row = list.Row(i);
        AppendTsvRecord(text, {row.name, row.location, row.filename, row.crc, row.type,
                               std::to_string(row.icon)});
    }
    return text;
}

void WriteText(std::ostream& out, const std::string& text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

void PrintRows(std::ostream& out, const RomList& list, bool header)
{
    if (header) WriteTsvRecord(out, {"Name", "Location", "Filename", "CRC", "Type", "Icon"});
    // A scan of 100,000 small files spent a tenth of its time making its rows into text: a
    // long list is made into text two blocks at a time, one of them on another thread.
    const int count = list.Count();
    for (int first = 0; first < count; first += 2 * kRowsPerBlock) {
        const int middle = std::min(count, first + kRowsPerBlock);
        const int end = std::min(count, middle + kRowsPerBlock);
        std::future<std::string> second;
        if (middle < end)
            second = std::async(std::launch::async, RowRecords, std::cref(list), middle, end);
        WriteText(out, RowRecords(list, first, middle));
        if (second.valid()) WriteText(out, second.get());
    }
}

int SelectRowsMatching(ListedRoms& list, const std::string& pattern,
                       const std::vector<std::string>& folders)
{
    int matched = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const bool match = RowMatches(pattern, std::string(list.Row(i).location), folders);
        list.SetSelected(i, match);
        matched += match;
    }
    return matched;
}
