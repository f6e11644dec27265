#pragma once

#include "romlist/rom_row.h"

struct Session;

// Sort columns of the rom list (Session::sortColumn); kSortNone keeps the order rows were added.
inline constexpr int kSortByName = -1;
inline constexpr int kSortByLocation = 0;
inline constexpr int kSortByFilename = 1;
inline constexpr int kSortByCrc = 2;
inline constexpr int kSortByType = 3;

// The column's text compared with CollateText, times the direction (+1 or -1).
int CompareRowText(const RomRow& a, const RomRow& b, int column, int direction);
// TypeSortRank of the two rows' kinds, times the direction.
int CompareRowRank(const RomRow& a, const RomRow& b, int direction);

// Reorders every row by the session's sort state: by kind rank for the Type column, by text
// otherwise. Rows that compare equal keep their order.
void ReorderRows(Session& session);
