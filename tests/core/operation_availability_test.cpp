/*
 * Checks which operations AvailableOperations offers for a list of roms, once looking at every row
 * and once at the selected rows alone. Rows are built in memory from a location, a kind and a
 * selection flag and gathered into a RomList, and the flags of the result are then compared. The
 * locations are plain text with no files behind them.
 */
#include "ops/operation_availability.h"

#include <gtest/gtest.h>

#include "romdb/rom_type.h"

namespace {

RomRow Row(const std::string& location, int kind, bool selected = false)
{
    RomRow row;
    row.location = location;
    row.icon = kind;
    row.selected = selected;
    return row;
}

RomList ListOf(const std::vector<RomRow>& rows)
{
    RomList list;
    for (const RomRow& row : rows) list.Append(row);
    return list;
}

TEST(AvailableOperations, ToolBarCasesOverAllRows)
{
    const auto empty = AvailableOperations(RomList(), false);
    EXPECT_FALSE(empty.rename || empty.deleteDuplicates || empty.fix || empty.zip || empty.unzip);

    // The zip extension is matched whatever its case: b.ZIP counts as zipped, so no plain row is
    // left to zip.
    const auto zipsOnly = AvailableOperations(
        ListOf({Row("/r/a.zip", kKindGoodDump), Row("/r/b.ZIP", kKindHack)}), false);
    EXPECT_TRUE(zipsOnly.rename);
    EXPECT_FALSE(zipsOnly.zip);
    EXPECT_TRUE(zipsOnly.unzip);

    // A zipped good dump and a plain duplicate of it: the only plain row is a duplicate.
    const auto zippedAndDuplicate = AvailableOperations(
        ListOf({Row("/r/a.zip", kKindGoodDump), Row("/r/a.sms", kKindDuplicate)}), false);
    EXPECT_TRUE(zippedAndDuplicate.rename);
    EXPECT_TRUE(zippedAndDuplicate.deleteDuplicates);
    EXPECT_TRUE(zippedAndDuplicate.unzip);
    EXPECT_FALSE(zippedAndDuplicate.fix);
    EXPECT_FALSE(zippedAndDuplicate.zip);
}

TEST(AvailableOperations, EveryFixableKindEnablesFixAndNoOtherDoes)
{
    // Walks the kinds by number up to kKindCount, so a newly added kind is expected to be
    // unfixable until it is named here.
    for (int kind = 0; kind < kKindCount; ++kind) {
        const bool fixable = kind == kKindHeadFootered || kind == kKindOverdump ||
                             kind == kKindFixableBadDump || kind == kKindWrongExtension ||
                             kind == kKindHeaderNameHack;
        EXPECT_EQ(AvailableOperations(ListOf({Row("/r/a.sms", kind)}), false).fix, fixable) << kind;
    }
}

TEST(AvailableOperations, ContextMenuLooksAtTheSelectedRowsOnly)
{
    // Only a.sms is selected. The other rows would turn on unzip, deleteDuplicates and fix, one
    // each, so a rule that looked past the selection would fail here.
    const RomList list =
        ListOf({Row("/r/a.sms", kKindGoodDump, true), Row("/r/b.zip", kKindGoodDump),
                Row("/r/c.sms", kKindDuplicate), Row("/r/d.sms", kKindOverdump)});
    const auto selected = AvailableOperations(list, true);
    EXPECT_TRUE(selected.zip);
    EXPECT_FALSE(selected.unzip);
    EXPECT_FALSE(selected.deleteDuplicates);
    EXPECT_FALSE(selected.fix);
    const auto all = AvailableOperations(list, false);
    EXPECT_TRUE(all.unzip && all.deleteDuplicates && all.fix);
}

}  // namespace
