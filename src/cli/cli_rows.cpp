#include "cli/cli_rows.h"

#include "base/path_text.h"
#include "base/platform.h"
#include "cli/tsv_record.h"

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

}  // namespace

void PrintRows(std::ostream& out, const RomList& list, bool header)
{
    if (header) WriteTsvRecord(out, {"Name", "Location", "Filename", "CRC", "Type", "Icon"});
    for (const RomRow& row : list.Rows())
        WriteTsvRecord(out, {row.name, row.location, row.filename, row.crc, row.type,
                             std::to_string(row.icon)});
}

int SelectRowsMatching(RomList& list, const std::string& pattern,
                       const std::vector<std::string>& folders)
{
    int matched = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const bool match = RowMatches(pattern, list.Row(i).location, folders);
        list.SetSelected(i, match);
        matched += match;
    }
    return matched;
}
