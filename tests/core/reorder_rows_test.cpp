/*
 * Fills a Session's rom list, sets the sort column and direction, calls ReorderRows and reads the
 * rows back in their new order. The two helpers do this for the type and name columns and return
 * just the field under test. Direction 1 sorts forwards and -1 backwards.
 */
#include "app/reorder_rows.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "romdb/rom_type.h"
#include "support/listed_rows.h"
#include "text/text_collate.h"

namespace {

// The rows differ only in their kind and its type text, so no other column can influence the
// order. The kind is stored as the row's icon and read back from there.
std::vector<int> KindsAfterSort(const std::vector<int>& kinds, int direction)
{
    Session session;
    for (int kind : kinds)
        session.romList.Add(RomRow{"n", "l", "f", "c", TypeNameOfKind(kind), kind, false});
    session.sortColumn = RomColumn::Type;
    session.sortDirection = direction;
    ReorderRows(session);
    std::vector<int> sorted;
    for (const RomRow& row : RowsOf(session.romList)) sorted.push_back(row.icon);
    return sorted;
}

std::vector<std::string> NamesAfterSort(const std::vector<std::string>& names, int direction)
{
    Session session;
    for (const auto& name : names) session.romList.Add(RomRow{name, "", "", "", "", 0, false});
    session.sortColumn = RomColumn::Name;
    session.sortDirection = direction;
    ReorderRows(session);
    std::vector<std::string> sorted;
    for (const RomRow& row : RowsOf(session.romList)) sorted.push_back(row.name);
    return sorted;
}

}  // namespace

TEST(ReorderRows, TypeColumnOrdersKindsByRank)
{
    // Each kind appears once, so no two rows tie and the backward order must be the exact mirror
    // of the forward one.
    const std::vector<int> every = {4, 12, 11, 10, 9, 8, 7, 6, 5, 3, 2, 1, 0};
    const std::vector<int> forwards = {
        kKindGoodDump,         kKindHomebrew,       kKindHack,
        kKindHeaderNameHack,   kKindTranslation,    kKindBios,
        kKindHeadFootered,     kKindOverdump,       kKindFixableBadDump,
        kKindUnfixableBadDump, kKindWrongExtension, kKindDuplicate,
        kKindUnknown};
    EXPECT_EQ(KindsAfterSort(every, 1), forwards);
    EXPECT_EQ(KindsAfterSort(every, -1), std::vector<int>(forwards.rbegin(), forwards.rend()));
}

TEST(ReorderRows, TextColumnsCompareLettersFirstThenCase)
{
    // Letters are compared without case first, and case only breaks a tie: "abc" comes before
    // "Abc", and both before "alpha". A plain byte comparison would put "Abc" and "Beta" ahead of
    // "ab".
    EXPECT_EQ(NamesAfterSort({"Beta", "alpha", "Abc", "abc", "ab"}, 1),
              (std::vector<std::string>{"ab", "abc", "Abc", "alpha", "Beta"}));
    EXPECT_EQ(NamesAfterSort({"Beta", "alpha", "Abc", "abc", "ab"}, -1),
              (std::vector<std::string>{"Beta", "alpha", "Abc", "abc", "ab"}));
    EXPECT_LT(CollateText("0A1B2C3D", "0A1B2C3E"), 0) << "CRC texts in numeric order";
    EXPECT_EQ(CollateText("Same", "Same"), 0);
}

TEST(ReorderRows, EqualRowsKeepTheirOrder)
{
    Session session;
    // The names tie and the locations are deliberately out of order, so a sort that is not stable,
    // or that falls back on location, could show up. With "c" still first and "b" still last, "a"
    // must be in the middle.
    for (const char* location : {"c", "a", "b"})
        session.romList.Add(RomRow{"same", location, "", "", "", 0, false});
    session.sortColumn = RomColumn::Name;
    ReorderRows(session);
    EXPECT_EQ(session.romList.Row(0).location, "c");
    EXPECT_EQ(session.romList.Row(2).location, "b");
}
