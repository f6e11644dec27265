#include "romdb/dat_import.h"

#include <gtest/gtest.h>

#include "base/romsift_error.h"
#include "romdb/rom_database.h"

TEST(DatImport, MakesDatabaseTextWithTypeCodes)
{
    const char dat[] =
        "clrmamepro (\n\tname \"Sega - Test\"\n\tversion 1\n)\n\n"
        "game (\n\tname \"A\"\n\trom ( name \"Alpha (World).md\" size 4 crc 0a1b2c3d )\n)\n"
        "game (\n\tname \"B\"\n\trom ( name \"[BIOS] Boot (Japan).md\" size 4 crc 11111111 )\n)\n"
        "game (\n\tname \"C\"\n\trom ( name \"Cart (World) (Demo 2).BIN\" size 4 crc 22222222 "
        ")\n)\n"
        "game (\n\tname \"D\"\n\trom ( name \"Dash (World) (Hack).md\" size 4 crc 33333333 )\n)\n"
        "game (\n\tname \"E\"\n\trom ( name \"Eve (World) (Aftermarket) (Unl).md\" size 4 crc "
        "44444444 )\n)\n";
    const DatFile parsed = ParseDat(dat);
    EXPECT_EQ(parsed.name, "Sega - Test");
    ASSERT_EQ(parsed.roms.size(), 5u);
    const std::string text = MakeRomdataText(parsed, "Test");
    EXPECT_EQ(text,
              "!Test\r\n!.md.bin\r\n"
              "0A1B2C3D   Alpha (World)\r\n"
              "11111111 I [BIOS] Boot (Japan)\r\n"
              "22222222 D Cart (World) (Demo 2)\r\n"
              "33333333 H Dash (World) (Hack)\r\n"
              "44444444 D Eve (World) (Aftermarket) (Unl)\r\n");
    const RomDatabase db = ParseRomDatabase(text);
    EXPECT_EQ(db.nameTable[db.Find("0a1b2c3d")], "Alpha (World)");
}

TEST(DatImport, FaultsNameTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"game (\n rom ( name \"x.md\" crc 123 )\n)\n",
         "line 2: crc is not eight hexadecimal digits"},
        {"game (\n rom ( name \"x.md\" size 1 )\n)\n", "line 2: rom without a crc"},
        {"game (\n name \"open\n)\n", "line 2: unterminated quoted text"},
        {"game (\n name \"x\"\n", "line 3: missing \")\""},
        {"", "line 1: no clrmamepro data"},
        {"<?xml version=\"1.0\"?>", "line 1: expected \"(\""},
    };
    for (const auto& [dat, message] : cases) {
        try {
            ParseDat(dat);
            ADD_FAILURE() << dat;
        } catch (const RomsiftError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}
