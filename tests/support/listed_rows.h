#pragma once

#include <vector>

#include "romlist/rom_list.h"

// The list's rows as owned copies, for tests that compare their text as strings.
inline std::vector<RomRow> RowsOf(const RomList& list)
{
    std::vector<RomRow> rows;
    for (const RomRowView row : list.Rows()) rows.push_back(row.ToRow());
    return rows;
}
