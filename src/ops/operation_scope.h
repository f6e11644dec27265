#pragma once

#include "romlist/rom_list.h"
#include "romlist/rom_row.h"

// A row an operation looks at: every row from a tool bar button, the selected ones from the
// list's menu.
inline bool InScope(const RomRowView& row, bool selectedOnly)
{
    return !selectedOnly || row.selected;
}

// How many rows an operation looks at.
int CountInScope(const RomList& list, bool selectedOnly);

// Kinds the fix operation repairs: head/footered, overdump, fixable bad dump, wrong extension,
// header/name hack.
bool IsFixableKind(int kind);
