#include "app/reorder_rows.h"

#include <algorithm>
#include <string_view>

#include "app/session.h"
#include "romdb/rom_type.h"
#include "text/text_collate.h"

namespace {

// Sorts the rows by a key of each, ties in row order, and returns their numbers in that order.
template <typename Key, typename KeyCompare>
std::vector<int> OrderByKey(const RomList& list, Key (*keyOf)(const RomRowView&, RomColumn),
                            RomColumn column, KeyCompare compare)
{
    struct Keyed {
        Key key;
        int row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(list.Count()));
    for (int row = 0; row < list.Count(); ++row)
        keyed.push_back({keyOf(list.Row(row), column), row});
    std::sort(keyed.begin(), keyed.end(), [&compare](const Keyed& a, const Keyed& b) {
        const int order = compare(a.key, b.key);
        return order != 0 ? order < 0 : a.row < b.row;
    });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const Keyed& each : keyed) order.push_back(each.row);
    return order;
}

int RankOf(const RomRowView& row, RomColumn)
{
    return TypeSortRank(row.icon);
}

std::string_view TextOf(const RomRowView& row, RomColumn column)
{
    return ColumnText(row, column);
}

}  // namespace

std::vector<int> RowOrder(const RomList& list, RomColumn column, int direction)
{
    if (column == RomColumn::Type)
        return OrderByKey(list, &RankOf, column,
                          [direction](int a, int b) { return (a - b) * direction; });
    return OrderByKey(list, &TextOf, column, [direction](std::string_view a, std::string_view b) {
        // Rows that share a name or a type share its text: equal without a look at it.
        if (a.data() == b.data() && a.size() == b.size()) return 0;
        return CollateText(a, b) * direction;
    });
}

void ReorderRows(Session& session)
{
    if (!session.sortColumn) return;
    session.romList.Arrange(RowOrder(session.romList, *session.sortColumn, session.sortDirection));
}
