/*
 * Runs ZipRoms on a list of small roms in a temporary folder and checks what it leaves: the zips
 * and roms on disk, the rows' locations, and the texts given to the host and the log. Tests add
 * rows first, then set answers or a stop on the host, then zip. The confirmation is the first box,
 * so boxes[0] holds the question and its count, and an error box comes after it. Contents are
 * checked by Python's listing of name, size and CRC.
 */
#include "ops/zip_roms.h"

#include <gtest/gtest.h>

#include "support/ops_fixture.h"
#include "support/zip_check.h"

namespace {

struct ZipFixture : OpsFixture {
    // Tests that want a refusal replace this answer before they call Zip.
    ZipFixture() { host.answers = {Host::Answer::Yes}; }
    OperationOutcome Zip(bool selectedOnly = false) { return ZipRoms(session, host, selectedOnly); }
    RomRow Row(int i) const { return session.romList.Row(i).ToRow(); }
};

}  // namespace

TEST(ZipRoms, PacksEachRomAloneBesideItAndPointsItsRowAtTheZip)
{
    ZipFixture f;
    const std::string rom = OpsFixture::RomBytes(40000);
    f.AddRom("Game.sms", rom, "Game", kKindGoodDump);
    // Both "Game.zip" and "Game_.zip" are taken, so underscores are added until a name is free,
    // which gives "Game__.zip". Files already there must never be overwritten.
    f.folder.Write("Game.zip", "someone else's");
    f.folder.Write("Game_.zip", "someone else's too");
    f.AddRom("noext", "no extension", "Plain", kKindUnknown);
    // Of the four rows only two count as unzipped: this one is a duplicate, and "Packed.ZIP" is a
    // zip already, its upper-case extension included.
    f.AddRom("copy.sms", rom, "Game", kKindDuplicate);
    f.AddRow(f.folder.Write("Packed.ZIP", "zip"), "12345678", "Packed", kKindGoodDump);
    f.session.options.zipCompression = 9;

    const OperationOutcome outcome = f.Zip();

    EXPECT_EQ(f.host.boxes[0].text,
              "Are you sure you want to zip all 2 unzipped rom(s)?\r\rNotes:\r"
              "- It could take a second or two per rom, depending on their sizes, your computer "
              "and the selected compression settings.\r"
              "- Any unzipped duplicates won't be zipped.\r"
              "- You can use the Stop Scan button to cancel the operation.");
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(f.Row(0).location, f.Path("Game__.zip"));
    EXPECT_EQ(f.Row(0).filename, "Game__.zip");
    EXPECT_EQ(f.Row(0).crc, CrcOf(rom)) << "name, CRC and type stay";
    // A rom without an extension has nothing to replace, so ".zip" is appended.
    EXPECT_EQ(f.Row(1).location, f.Path("noext.zip"));
    EXPECT_EQ(f.Row(2).location, f.Path("copy.sms")) << "duplicates are never zipped";
    EXPECT_EQ(f.Row(3).location, f.Path("Packed.ZIP"));
    EXPECT_EQ(PythonListing(f.Path("Game__.zip")), "Game.sms 40000 " + CrcOf(rom) + "\n");
    EXPECT_EQ(RealClientsReject(f.Path("noext.zip")), "");
    EXPECT_FALSE(f.Exists(f.Path("Game.sms")));
    EXPECT_FALSE(f.Exists(f.Path("noext")));
    EXPECT_EQ(ReadBytes(f.Path("Game.zip")), "someone else's");
    EXPECT_EQ(f.host.statusTexts[0], "Zipping " + f.Path("Game.sms") + " (file 1 of 2)...");
    EXPECT_EQ(f.host.statuses.back().rfind("2 file(s) zipped in ", 0), 0u);
    EXPECT_NE(f.host.statuses.back().find("average compression "), std::string::npos);
    EXPECT_TRUE(f.Logged("Zipping roms:"));
    EXPECT_TRUE(
        f.Logged(" - zipping \"" + f.Path("Game.sms") + "\" to \"" + f.Path("Game__.zip") + "\""));
    // 40012 is the 40000 bytes of the first rom plus the 12 of "no extension".
    EXPECT_EQ(
        f.session.log.Lines().back().rfind("Zipping complete: 2 roms zipped (40012 bytes to ", 0),
        0u);
    // The progress range is the number of roms to zip, not the number of rows.
    EXPECT_EQ(f.host.progressRanges, (std::vector<int>{2}));
    EXPECT_EQ(f.host.buttonUpdates, 1);
}

TEST(ZipRoms, TwoRomsOfOneNameInOneFolderGetTwoZips)
{
    ZipFixture f;
    f.AddRom("Game.sms", "first", "First", kKindGoodDump);
    // Both names reduce to "Game.zip". The first rom has already made that file when the second
    // looks for a free name, so the second gets "Game_.zip".
    f.AddRom("Game.bin", "second", "Second", kKindUnknown);

    f.Zip();

    EXPECT_EQ(PythonListing(f.Path("Game.zip")), "Game.sms 5 " + CrcOf("first") + "\n");
    EXPECT_EQ(PythonListing(f.Path("Game_.zip")), "Game.bin 6 " + CrcOf("second") + "\n");
}

TEST(ZipRoms, SelectedRowsOnlyAndAStopCountOnlyWhatWasZipped)
{
    ZipFixture f;
    f.AddRom("a.sms", "rom a", "A", kKindGoodDump, true);
    f.AddRom("b.sms", "rom b", "B", kKindGoodDump);
    f.AddRom("c.sms", "rom c", "C", kKindGoodDump, true);
    // The stop comes after the first selected rom is finished and before the next one starts, so
    // "a" is zipped and "c" is untouched. "b" stays because it is not selected.
    f.host.StopAtPump(2);

    const OperationOutcome outcome = f.Zip(true);

    EXPECT_EQ(f.host.boxes[0].text.rfind("Are you sure you want to zip the selected 2 unzipped", 0),
              0u);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(f.Row(0).location, f.Path("a.zip"));
    EXPECT_EQ(f.Row(1).location, f.Path("b.sms"));
    EXPECT_EQ(f.Row(2).location, f.Path("c.sms"));
    EXPECT_EQ(f.host.statuses.back().rfind("1 file(s) zipped in ", 0), 0u);
    EXPECT_EQ(f.host.asterisks, 0);
}

TEST(ZipRoms, NoAndAnEmptyCountBothAskAndChangeNothing)
{
    ZipFixture f;
    // A lone duplicate leaves nothing to zip, yet the question is still asked, with a count of 0.
    f.AddRom("a.sms", "rom a", "A", kKindDuplicate);
    f.host.answers = {Host::Answer::No};
    EXPECT_FALSE(f.Zip().confirmed);
    f.AddRom("b.sms", "rom b", "B", kKindGoodDump);
    f.host.answers = {Host::Answer::No};
    const auto files = f.Files();
    EXPECT_FALSE(f.Zip().confirmed);
    EXPECT_EQ(f.Files(), files);
    // Neither refused run may write a status or a log line, so both are checked after the two
    // calls.
    EXPECT_TRUE(f.host.statuses.empty());
    EXPECT_EQ(f.session.log.Lines().size(), 0u);
    EXPECT_EQ(f.host.boxes[0].text.rfind("Are you sure you want to zip all 0 unzipped rom(s)?", 0),
              0u);
}

TEST(ZipRoms, ARomThatVanishedIsCountedAsAFailureAndItsRowStays)
{
    ZipFixture f;
    f.AddRom("a.sms", "rom a", "A", kKindGoodDump);
    f.AddRom("gone.sms", "rom g", "G", kKindGoodDump);
    // The file goes after its row was added, so the list still points at a rom that is no longer
    // there.
    std::filesystem::remove(f.Path("gone.sms"));

    const OperationOutcome outcome = f.Zip();

    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(f.Row(0).location, f.Path("a.zip"));
    EXPECT_EQ(f.Row(1).location, f.Path("gone.sms"));
    // No "gone.zip" and no temporary file may remain from the failed attempt.
    EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("a.zip")}));
    // The first box is the question, the second the error. The ASSERT guards the index used below.
    ASSERT_EQ(f.host.boxes.size(), 2u);
    EXPECT_EQ(f.host.boxes[1].caption, "Zip error");
    EXPECT_TRUE(f.Logged("Zip error - " + f.host.boxes[1].text));
    // The failed rom is not counted as zipped, though the run went on to its end.
    EXPECT_EQ(f.host.statuses.back().rfind("1 file(s) zipped in ", 0), 0u);
}
