#include "romlist/rom_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listed_rows.h"

namespace {

// Rows of every shape the list keeps apart: a plain file (its Filename ends its Location), a
// zipped rom (its own Filename), a file of the same name in another folder, a CRC that is no
// CRC ("*" and a long text), empty fields, and a path longer than a block of the list's text.
std::vector<RomRow> RowsOfEveryShape()
{
    return {
        {"Alpha (E)", "/roms/a.sms", "a.sms", "0A1B2C3D", "Good dump", 0, false},
        {"Alpha (E)", "/roms/zips/a.zip", "Alpha (E).sms", "0A1B2C3D", "Duplicate", 10, true},
        {"Unknown rom", "/other/a.sms", "a.sms", "*", "Unknown", 4, false},
        {"", "", "", "", "", -1, false},
        {"Beta", "/roms/b.sms", "b.sms", "NOT A CRC TEXT", "Hack", 2, false},
        {"Gamma", "/roms/" + std::string(300000, 'g') + ".sms", "c.sms", "FFFFFFFF", "Good dump", 0,
         true},
    };
}

}  // namespace

TEST(RomList, KeepsEveryRowExactlyThroughChanges)
{
    RomList list;
    const std::vector<RomRow> rows = RowsOfEveryShape();
    for (const RomRow& row : rows) list.Append(row);
    ASSERT_EQ(RowsOf(list), rows);

    // A row rewritten from its own listed text, and one replaced: the others stay as they were.
    const RomRow renamed{"Beta", "/roms/Beta.sms", "Beta.sms", "12345678", "Hack", 2, false};
    list.Update(1, list.Row(1));
    list.Update(4, renamed);
    list.Remove(0);
    std::vector<RomRow> expected(rows.begin() + 1, rows.end());
    expected[3] = renamed;
    EXPECT_EQ(RowsOf(list), expected);

    list.Arrange({4, 0, 3, 1, 2});
    EXPECT_EQ(RowsOf(list), (std::vector<RomRow>{expected[4], expected[0], expected[3], expected[1],
                                                 expected[2]}));

    list.Clear();
    EXPECT_TRUE(list.Empty());
    list.Append(rows[0]);
    EXPECT_EQ(RowsOf(list), std::vector<RomRow>{rows[0]});
}

TEST(RomList, RowsSharingANameShareItsText)
{
    RomList list;
    for (int i = 0; i < 3; ++i)
        list.Append(RomRow{"Alpha (E)", "/r/" + std::to_string(i), std::to_string(i), "", "", 0});
    EXPECT_EQ(list.Row(0).name.data(), list.Row(2).name.data());
    EXPECT_NE(list.Row(0).location.data(), list.Row(2).location.data());
}
