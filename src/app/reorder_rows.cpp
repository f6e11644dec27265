#include "app/reorder_rows.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/session.h"
#include "romdb/rom_type.h"
#include "text/text_collate.h"

namespace {

// A row's number with its sort key, packed: a million of them are the sort's memory.
struct TextKeyed {
    const char* text;
    uint32_t size;
    int row;

    std::string_view Text() const { return {text, size}; }
};
struct RankKeyed {
    int rank;
    int row;
};

// The row numbers in the order of their keys, ties in row order.
template <typename Keyed, typename KeyCompare>
std::vector<int> SortedRows(std::vector<Keyed> keyed, KeyCompare compare)
{
    std::sort(keyed.begin(), keyed.end(), [&compare](const Keyed& a, const Keyed& b) {
        const int order = compare(a, b);
        return order != 0 ? order < 0 : a.row < b.row;
    });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const Keyed& each : keyed) order.push_back(each.row);
    return order;
}

}  // namespace

std::vector<int> RowOrder(const RomList& list, RomColumn column, int direction)
{
    const auto count = static_cast<size_t>(list.Count());
    if (column == RomColumn::Type) {
        std::vector<RankKeyed> keyed;
        keyed.reserve(count);
        for (int row = 0; row < list.Count(); ++row)
            keyed.push_back({TypeSortRank(list.Row(row).icon), row});
        return SortedRows(std::move(keyed), [direction](const RankKeyed& a, const RankKeyed& b) {
            return (a.rank - b.rank) * direction;
        });
    }
    std::vector<TextKeyed> keyed;
    keyed.reserve(count);
    for (int row = 0; row < list.Count(); ++row) {
        const std::string_view text = ColumnText(list.Row(row), column);
        keyed.push_back({text.data(), static_cast<uint32_t>(text.size()), row});
    }
    return SortedRows(std::move(keyed), [direction](const TextKeyed& a, const TextKeyed& b) {
        // Rows that share a name or a type share its text: equal without a look at it.
        if (a.text == b.text && a.size == b.size) return 0;
        return CollateText(a.Text(), b.Text()) * direction;
    });
}

void ReorderRows(Session& session)
{
    if (!session.sortColumn) return;
    session.romList.SortBy(*session.sortColumn, session.sortDirection);
}
