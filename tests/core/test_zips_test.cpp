/*
 * Runs TestZips over damaged and sound zips and checks that problems are reported against the
 * right row while the rows and files stay as they were. Each test writes its zips, adds a row for
 * each, and calls Test, which first asks for confirmation. The prompt is recorded in host.boxes
 * along with the problems, so it is entry 0 and problem boxes start at entry 1.
 */
#include "ops/test_zips.h"

#include <gtest/gtest.h>

#include "support/ops_fixture.h"
#include "support/zip_bytes.h"
#include "support/zip_tool.h"

namespace {

struct TestZipsFixture : OpsFixture {
    // Confirms the prompt in advance, so the run goes ahead to the testing itself.
    TestZipsFixture() { host.answers = {Host::Answer::Yes}; }
    OperationOutcome Test(bool selectedOnly = false)
    {
        return TestZips(session, host, selectedOnly);
    }
};

// A stored zip with one entry, changed by `damage`.
std::string Damaged(void (*damage)(std::string&))
{
    std::string bytes = MakeZipBytes({{"a.sms", "the rom's bytes"}});
    damage(bytes);
    return bytes;
}

}  // namespace

TEST(TestZips, EveryKindOfDamageIsReportedAndCountedAndNothingChanges)
{
    // An empty box means the text is expected to start with the path of bad.zip. Only the CRC case
    // names the entry first.
    const struct {
        const char* what;
        std::string bytes;
        std::string box;  // the start of the box's text
    } cases[] = {
        {"bad CRC", Damaged([](std::string& b) { b[b.find("rom's")] = 'R'; }),
         "CRC error extracting a.sms"},
        {"truncated", Damaged([](std::string& b) { b.resize(b.size() - 30); }), ""},
        {"unknown method", Damaged([](std::string& b) {
             // The method is held in both headers, at offset 8 of the local one and offset 10 of
             // the central one. Both are changed, so the zip fails for its method and not because
             // its headers disagree.
             b[8] = 99;                                      // local header
             b[b.find(std::string("PK\1\2", 4)) + 10] = 99;  // central header
         }),
         ""},
        {"not a zip", "plain text", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestZipsFixture f;
        f.AddRow(f.folder.Write("bad.zip", c.bytes), "11111111", "Bad", kKindGoodDump);
        f.AddRow(f.folder.Write("good.zip", MakeZipBytes({{"g.sms", "good"}})), CrcOf("good"),
                 "Good", kKindGoodDump);
        // Taken before the run, so that any change to a row or file shows up afterwards.
        const auto rows = RowsOf(f.session.romList);
        const auto files = f.Files();

        const OperationOutcome outcome = f.Test();

        EXPECT_EQ(outcome.failures, 1);
        ASSERT_EQ(f.host.boxes.size(), 2u) << "the prompt and one problem";
        EXPECT_EQ(f.host.boxes[1].caption, "Zip error");
        EXPECT_EQ(f.host.boxes[1].text.rfind(c.box.empty() ? f.Path("bad.zip") : c.box, 0), 0u)
            << f.host.boxes[1].text;
        // For a CRC error the log puts quotes around the names and the box does not, so the box
        // text alone would not match; the other cases log the box text as it stands.
        EXPECT_TRUE(f.Logged("Zip error - " + f.host.boxes[1].text) ||
                    f.Logged("Zip error - CRC error extracting \"a.sms\" from \"" +
                             f.Path("bad.zip") + "\""));
        EXPECT_EQ(outcome.problemRows, std::vector<int>{0});
        EXPECT_EQ(RowsOf(f.session.romList), rows);
        EXPECT_EQ(f.Files(), files);
        EXPECT_EQ(f.host.statuses.back().rfind("2 zip(s) tested in ", 0), 0u);
    }
}

TEST(TestZips, PassesZipsOfRealToolsAndTestsOnlyTheSelectedZipRows)
{
    TestZipsFixture f;
    for (const ZipTool tool : {ZipTool::InfoZip, ZipTool::SevenZip, ZipTool::Python}) {
        const std::string zip = f.Path(std::string(ZipToolName(tool)) + ".zip");
        MakeZipWithTool(tool, zip, {{"a.sms", OpsFixture::RomBytes(100000)}, {"b.txt", "text"}});
        f.AddRow(zip, "22222222", "Tool", kKindGoodDump, true);
    }
    // Selected but not a zip, so the prompt must count 3 and not 4. The unselected row below it
    // would produce a problem box if it were tested.
    f.AddRom("plain.sms", "plain", "Plain", kKindGoodDump, true);
    f.AddRow(f.folder.Write("unselected.zip", "not even a zip"), "33333333", "X", kKindGoodDump);

    const OperationOutcome outcome = f.Test(true);

    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text.rfind(
                  "Are you sure you want to test the selected 3 zipped rom(s)?", 0),
              0u);
    EXPECT_EQ(f.host.statusTexts[0], "Testing " + f.Path("zip.zip") + " (file 1 of 3)...");
    EXPECT_EQ(f.session.log.Lines().front(), "Testing zips...");
    // The bytes are those of the unpacked entries: three zips of 100000 + 4 bytes make 300012.
    EXPECT_EQ(f.session.log.Lines().back().rfind(
                  "Testing complete: 3 zipfiles tested (300012 bytes in ", 0),
              0u);
}

// Zips are tested a few ahead of the one the status line names, so the problem names its zip,
// and the zip's row is the one the window selects once the run ends.
TEST(TestZips, ACrcErrorNamesItsZipAmongZipsOfTheSameEntryName)
{
    TestZipsFixture f;
    const std::string rom = OpsFixture::RomBytes(3000);
    std::string damaged = MakeZipBytes({{"game.sms", rom}});
    // A local header takes 30 bytes and the name game.sms 8, so with no extra field the stored
    // data starts at offset 38. Offset 100 is then inside the rom's 3000 bytes, and flipping one
    // bit breaks the CRC but leaves the headers readable.
    damaged[100] ^= 1;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "game" + std::to_string(i) + ".zip";
        // Only row 5 gets the damaged zip. Its row carries the CRC of the sound rom like the
        // others, so nothing but the zip's content sets it apart.
        f.AddRow(f.folder.Write(name, i == 5 ? damaged : MakeZipBytes({{"game.sms", rom}})),
                 CrcOf(rom), "Game", i == 0 ? kKindGoodDump : kKindDuplicate);
    }

    const OperationOutcome outcome = f.Test();

    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.problemRows, std::vector<int>{5});
    ASSERT_EQ(f.host.boxes.size(), 2u);
    EXPECT_EQ(f.host.boxes[1].text, "CRC error extracting game.sms from " + f.Path("game5.zip"));
    EXPECT_TRUE(f.Logged("Zip error - CRC error extracting \"game.sms\" from \"" +
                         f.Path("game5.zip") + "\""));
}
