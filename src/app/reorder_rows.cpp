#include "app/reorder_rows.h"

#include "app/session.h"
#include "romdb/rom_type.h"
#include "text/text_collate.h"

int CompareRowText(const RomRow& a, const RomRow& b, RomColumn column, int direction)
{
    return CollateText(ColumnText(a, column), ColumnText(b, column)) * direction;
}

int CompareRowRank(const RomRow& a, const RomRow& b, int direction)
{
    return (TypeSortRank(a.icon) - TypeSortRank(b.icon)) * direction;
}

void ReorderRows(Session& session)
{
    if (!session.sortColumn) return;
    const RomColumn column = *session.sortColumn;
    const int direction = session.sortDirection;
    if (column == RomColumn::Type) {
        session.romList.Reorder([direction](const RomRow& a, const RomRow& b) {
            return CompareRowRank(a, b, direction) < 0;
        });
    } else {
        session.romList.Reorder([column, direction](const RomRow& a, const RomRow& b) {
            return CompareRowText(a, b, column, direction) < 0;
        });
    }
}
