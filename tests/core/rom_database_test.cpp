#include "romdb/rom_database.h"

#include <gtest/gtest.h>

#include "romdb/rom_type.h"
#include "support/temp_folder.h"
#include "text/romsift_error.h"

namespace {

const char kDatabase[] =
    "!Test format\r\n"
    "!.aaa.bbb\r\n"
    "FFFF0000   Zed\r\n"
    "\r\n"
    "! a comment between records\r\n"
    "0a1b2c3d F Headered (World)\tH512\r\n"
    "11111111 O Overdumped\t20000\r\n"
    "22222222 x Odd code\r\n"
    "33333333 B Bad\t7FF0=3C&7FF1=00\r\n"
    "44444444 F Footered\t64\r\n";

}  // namespace

TEST(RomDatabase, TablesAgreeByPositionAndLookupIgnoresCase)
{
    const RomDatabase db = ParseRomDatabase(kDatabase);
    ASSERT_EQ(db.Count(), 6);
    const int headered = db.Find("0A1B2C3D");
    ASSERT_GE(headered, 0);
    EXPECT_EQ(db.nameTable[headered], "Headered (World)");
    EXPECT_EQ(db.typeTable[headered], "F");
    EXPECT_EQ(db.fixTable[headered], "H512");
    const int zed = db.Find("ffff0000");
    ASSERT_GE(zed, 0);
    EXPECT_EQ(db.nameTable[zed], "Zed");
    EXPECT_EQ(db.fixTable[zed], "") << "no tab: no fix data";
    EXPECT_EQ(db.typeTable[zed], " ");
    EXPECT_EQ(db.fixTable[db.Find("33333333")], "7FF0=3C&7FF1=00");
    EXPECT_EQ(db.Find("12345678"), -1);
    EXPECT_EQ(db.Find(""), -1);
}

// The tables are in the order of the record lines as texts, letter case aside, whatever order
// the file has: records of one CRC by the rest of their line, and a file with a line that does
// not begin with a CRC all the same.
TEST(RomDatabase, TablesAreInTheLinesOrderLetterCaseAside)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"ffff0000   b\r\n0000000A   z\r\nFFFF0000   A\r\n0000000a   Y\r\n00000009   x\r\n",
         {"x", "Y", "z", "A", "b"}},
        {"ffff0000   b\r\nzzzzzzzz   c\r\n0000000A   a\r\n", {"a", "b", "c"}},
    };
    for (const auto& [records, names] : cases) {
        const RomDatabase db = ParseRomDatabase("!n\r\n!.a\r\n" + records);
        EXPECT_EQ(db.nameTable, names) << records;
    }
}

TEST(RomDatabase, ShortLinesGiveEmptyColumns)
{
    const RomDatabase db = ParseRomDatabase("!n\r\n!.a\r\nABCDEF01\r\nABCDEF02 D\r\n");
    ASSERT_EQ(db.Count(), 2);
    EXPECT_EQ(db.typeTable[0], "");
    EXPECT_EQ(db.nameTable[0], "");
    EXPECT_EQ(db.typeTable[1], "D");
    EXPECT_EQ(TypeOfEntry(db.typeTable[0]).typeName, "");
}

// Database files are shared and edited by hand: one that is not text is refused, naming the file
// and the line; a line of any length, and a file cut off half-way, are read as far as they go.
TEST(RomDatabase, FilesThatAreNotTextAreRefusedAndLongOrCutOffFilesRead)
{
    TempFolder folder;
    const std::string head = "!n\r\n!.a\r\nABCDEF01   Alpha\r\n";
    const std::string binary =
        folder.Write("binary.romdata", head + "ABCDEF02   Beta\r\n" + std::string("PK\3\4\0\0", 6));
    try {
        LoadRomDatabase(binary);
        FAIL() << "read as records";
    } catch (const RomsiftError& error) {
        EXPECT_EQ(error.what(), binary + ": line 5: not text");
    }

    const std::string longName(20000, 'n');
    const RomDatabase longLine =
        LoadRomDatabase(folder.Write("long.romdata", head + "12345678 H " + longName + "\r\n"));
    ASSERT_EQ(longLine.Count(), 2);
    EXPECT_EQ(longLine.nameTable[static_cast<size_t>(longLine.Find("12345678"))], longName);

    const RomDatabase cutOff = LoadRomDatabase(folder.Write("cut.romdata", head + "ABCD"));
    EXPECT_EQ(cutOff.Count(), 2);
    EXPECT_EQ(cutOff.nameTable[static_cast<size_t>(cutOff.Find("ABCDEF01"))], "Alpha");
}

TEST(RomDatabase, UnreadableFileThrowsItsName)
{
    try {
        LoadRomDatabase("/nonexistent/x.romdata");
        FAIL();
    } catch (const RomsiftError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file /nonexistent/x.romdata");
    }
}

TEST(RomType, CodesAreComparedExactly)
{
    const std::tuple<char, const char*, int> cases[] = {
        {' ', "Good dump", 0},
        {'D', "Homebrew/demo", 1},
        {'H', "Hack", 2},
        {'T', "Translation", 3},
        {'F', "Head/footered", 5},
        {'O', "Overdump", 6},
        {'B', "Fixable bad dump", 7},
        {'V', "Unfixable bad dump", 8},
        {'E', "Wrong extension", 9},
        {'I', "BIOS", 11},
        {'G', "Header/name hack", 12},
        {'h', "", 0},
        {'x', "", 0},
    };
    for (const auto& [code, name, icon] : cases) {
        EXPECT_EQ(TypeOfCode(code).typeName, name) << code;
        EXPECT_EQ(TypeOfCode(code).icon, icon) << code;
    }
    EXPECT_EQ(TypeNameOfKind(kKindUnknown), "Unknown");
    EXPECT_EQ(TypeNameOfKind(kKindDuplicate), "Duplicate");
}
