/*
 * Scans and fixes roms that are stored in a copier's layout instead of as plain bytes, once for
 * the shipped Mega Drive database and once for a small one made here. InLayout wraps a plain rom,
 * the scan must list it under the CRC of the plain rom, and fix must leave the plain bytes under
 * the format's own extension.
 */
#include <gtest/gtest.h>

#include "scan/file_crc32.h"
#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/layout_files.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"

namespace {

// A rom of the shipped Mega Drive database: its record's CRC and size.
const std::string kDuelName = "007 Shitou - The Duel (Japan) (En)";
// BytesWithCrc adds four bytes that bring the CRC to the wanted value, so the filler is four short
// and the whole comes to 524288 bytes.
const std::string kDuel = BytesWithCrc(0xAEB4B262, PlainRom(524288 - 4));

}  // namespace

TEST(CliLayouts, AMegaDriveScanListsSmdFilesAndFixWritesThemAsMd)
{
    TempFolder roms;
    roms.Write("duel.smd", InLayout(LayoutNamed("SMD"), kDuel));
    roms.Write("copy.gen", kDuel);
    CliResult result = RunCli({"scan", "--format", "Mega Drive", roms.Path()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kDuelName + "\t" + roms.Path() + "duel.smd\tduel.smd\tAEB4B262\t" +
                              "Head/footered\t5\n" + kDuelName + "\t" + roms.Path() +
                              "copy.gen\tcopy.gen\tAEB4B262\tDuplicate\t10\n");

    result = RunCli({"fix", "--format", "Mega Drive", "--yes", roms.Path()});
    ASSERT_EQ(result.status, 0) << result.err;
    // The exact list shows that duel.smd was replaced and not joined by duel.md, and that the
    // duplicate was left alone.
    EXPECT_EQ(FilesUnder(roms.Path()),
              (std::vector<std::string>{roms.Path() + "copy.gen", roms.Path() + "duel.md"}));
    EXPECT_EQ(FileCrc32(roms.Path() + "duel.md"), "AEB4B262");
}

TEST(CliLayouts, ASuperNintendoScanListsSmcFilesAndFixWritesThemAsSfc)
{
    TempFolder home, roms;
    const std::string rom = PlainRom(256 * 1024);
    // The record is made from the plain rom. The .smc file can therefore only match if its layout
    // is undone before the CRC is taken.
    home.Write("Super Nintendo.romdata",
               DatabaseText("Super Nintendo", ".sfc", RecordOf(rom, ' ', "Snes Rom (World)")));
    roms.Write("game.smc", InLayout(LayoutNamed("Copier"), rom));
    CliResult result =
        RunCli({"--home", home.Path(), "scan", "--format", "Super Nintendo", roms.Path()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Snes Rom (World)\t" + roms.Path() + "game.smc\tgame.smc\t" + CrcOf(rom) +
                              "\tHead/footered\t5\n");
    result =
        RunCli({"--home", home.Path(), "fix", "--format", "Super Nintendo", "--yes", roms.Path()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FilesUnder(roms.Path()), (std::vector<std::string>{roms.Path() + "game.sfc"}));
    EXPECT_EQ(FileCrc32(roms.Path() + "game.sfc"), CrcOf(rom));
}
