#pragma once

#include <vector>

#include "romlist/rom_column.h"
#include "romlist/rom_list.h"

struct Session;

// The order of the list's rows by a column (RomList::Arrange takes it): by kind rank for the
// Type column, by the text as CollateText orders it otherwise, reversed for a direction of -1.
// Rows that compare equal keep their order.
std::vector<int> RowOrder(const RomList& list, RomColumn column, int direction);

// Reorders every row by the session's sort column. Without a sort column nothing moves.
void ReorderRows(Session& session);
