/*
 * Counts the rows in scope and tells which kinds the fix operation takes.
 */
#include "ops/operation_scope.h"

#include "romdb/rom_type.h"

int CountInScope(const RomList& list, bool selectedOnly)
{
    int count = 0;
    // InScope's bool adds 1 or 0.
    for (const RomRowView row : list.Rows()) count += InScope(row, selectedOnly);
    return count;
}

bool IsFixableKind(int kind)
{
    return kind == kKindHeadFootered || kind == kKindOverdump || kind == kKindFixableBadDump ||
           kind == kKindWrongExtension || kind == kKindHeaderNameHack;
}
