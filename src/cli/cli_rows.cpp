#include "cli/cli_rows.h"

#include "base/platform.h"

void PrintRows(std::ostream& out, const RomList& list)
{
    for (const RomRow& row : list.Rows())
        out << row.name << '\t' << row.location << '\t' << row.filename << '\t' << row.crc << '\t'
            << row.type << '\t' << row.icon << '\n';
}

int SelectRowsMatching(RomList& list, const std::string& pattern)
{
    int matched = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const bool match = GlobMatches(pattern, list.Row(i).location);
        list.SetSelected(i, match);
        matched += match;
    }
    return matched;
}
