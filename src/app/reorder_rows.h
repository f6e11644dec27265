#pragma once

#include "romlist/rom_column.h"
#include "romlist/rom_row.h"

struct Session;

// The column's text compared with CollateText, times the direction (+1 or -1).
int CompareRowText(const RomRow& a, const RomRow& b, RomColumn column, int direction);
// TypeSortRank of the two rows' kinds, times the direction.
int CompareRowRank(const RomRow& a, const RomRow& b, int direction);

// Reorders every row by the session's sort column: by kind rank for the Type column, by text
// otherwise. Rows that compare equal keep their order. Without a sort column nothing moves.
void ReorderRows(Session& session);
