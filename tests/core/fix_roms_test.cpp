/*
 * Checks FixRoms, which repairs the fixable rows of the list after a question. A repaired rom
 * loses its row and is identified again at the end, so it returns at the bottom of the list with a
 * new CRC and kind. The tests separate two sorts of trouble: fix data that does not fit its rom
 * costs only that rom, while a patch that cannot be read ends the run. In both cases the ending
 * steps still happen and the row comes back.
 */
#include "ops/fix_roms.h"

#include <gtest/gtest.h>

#include "support/ops_fixture.h"
#include "support/zip_bytes.h"

namespace {

const std::string kHeader(512, 'H');
// Both repaired texts are 15 bytes long. The overdump records give that size as hexadecimal F, and
// the log reports it as 15, so a change to kRomB's length must be carried to both.
const std::string kRomA = "rom a, repaired";
const std::string kRomB = "rom b, repaired";

// The database knows each rom in its damaged and in its repaired form; without the second record,
// identification could not name the result. The good rom stands between the two damaged ones, so
// the tests can see the order of the rows change.
struct FixFixture : OpsFixture {
    FixFixture()
        : OpsFixture(RecordOf(kHeader + kRomA, 'F', "Alpha", "H512") +
                     RecordOf(kRomA, ' ', "Alpha") + RecordOf(kRomB + "surplus", 'O', "Beta", "F") +
                     RecordOf(kRomB, 'T', "Beta"))
    {
        host.answers = {Host::Answer::Yes};
        AddRom("a.sms", kHeader + kRomA, "Alpha", kKindHeadFootered);
        AddRom("good.sms", "good", "Good", kKindGoodDump);
        AddRom("b.sms", kRomB + "surplus", "Beta", kKindOverdump);
    }
    OperationOutcome Fix(bool selectedOnly = false) { return FixRoms(session, host, selectedOnly); }
};

}  // namespace

TEST(FixRoms, RepairsRemoveTheRowsAndIdentificationBringsThemBackWithTheirNewKind)
{
    FixFixture f;
    const OperationOutcome outcome = f.Fix();
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), kRomA);
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), kRomB);
    ASSERT_EQ(f.session.romList.Count(), 3);
    // The list began as a.sms, good.sms, b.sms. Both repaired rows left and were added again in
    // the order of repair, so good.sms moves up to the front.
    EXPECT_EQ(f.Row(0).location, f.Path("good.sms"));
    EXPECT_EQ(f.Row(1).location, f.Path("a.sms"));
    EXPECT_EQ(f.Row(1).type, "Good dump");
    EXPECT_EQ(f.Row(1).crc, CrcOf(kRomA));
    EXPECT_EQ(f.Row(2).type, "Translation");
    // The CRC of the damaged bytes must leave the list along with the old row, or a later rom with
    // those bytes would be taken for a duplicate.
    EXPECT_FALSE(f.session.romList.HoldsCrc(CrcOf(kHeader + kRomA)));
    EXPECT_TRUE(f.session.romList.HoldsCrc(CrcOf(kRomA)));
    EXPECT_EQ(f.host.boxes[0].text,
              "Are you sure you want to fix all 2 fixable rom(s)?\r\rNotes:\r"
              "- You will probably have duplicates after this operation.\r"
              "- If your roms are zipped then this might take a few seconds per rom.");
    EXPECT_EQ(f.host.statusTexts[0], "Fixing " + f.Path("a.sms") + " (file 1 of 2)...");
    EXPECT_EQ(f.host.statusTexts[1], "Fixing " + f.Path("b.sms") + " (file 2 of 2)...");
    EXPECT_EQ(f.host.statusTexts[2], "Re-scanning fixed roms...");
    EXPECT_EQ(f.host.statuses.back().rfind("2 rom(s) fixed in ", 0), 0u);
    const auto& log = f.session.log.Lines();
    // Identification may add lines of its own after the repairs, so the first lines are compared
    // by index and the closing line is reached from the end.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "Fixing roms:");
    EXPECT_EQ(log[1], " - fixing \"" + f.Path("a.sms") + "\"");
    EXPECT_EQ(log[2], "   - removing 512 bytes from start of file");
    EXPECT_EQ(log[3], " - fixing \"" + f.Path("b.sms") + "\"");
    EXPECT_EQ(log[4], "   - trimming file to 15 bytes");
    EXPECT_EQ(log.back().rfind("Fixing complete: 2 roms fixed in ", 0), 0u);
    ASSERT_GE(f.host.follows.size(), 2u) << "each candidate, then identification's own";
    EXPECT_TRUE(f.host.follows[0].operation);
    EXPECT_TRUE(f.host.follows[1].operation);
    // b.sms began as row 2 and moved to 1 when a.sms left. An index remembered from the start
    // would point one row too far.
    EXPECT_EQ(f.host.follows[1].row, 1) << "the second candidate, once the first row left";
    EXPECT_FALSE(f.host.busyStates.front().idle);
    EXPECT_TRUE(f.host.busyStates.back().idle);
    EXPECT_GE(f.host.buttonUpdates, 1);
}

TEST(FixRoms, SelectedScopeFixesOnlyTheSelectedRows)
{
    FixFixture f;
    f.session.romList.SetSelected(2, true);
    f.Fix(true);
    EXPECT_EQ(f.host.boxes[0].text.rfind(
                  "Are you sure you want to fix the selected 1 fixable rom(s)?", 0),
              0u);
    // a.sms is just as fixable, but it was not selected, so its bytes and its row must stay as
    // they were.
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), kHeader + kRomA);
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), kRomB);
    EXPECT_EQ(f.Row(0).icon, kKindHeadFootered);
    EXPECT_TRUE(f.host.follows[0].keepSelection);
}

TEST(FixRoms, RepairIntoARomAlreadyListedComesBackAsADuplicate)
{
    FixFixture f;
    f.AddRom("other/a.sms", kRomA, "Alpha", kKindGoodDump);
    f.Fix();
    // The list ends as good.sms, other/a.sms, a.sms, b.sms. The last two are the repaired ones, so
    // the rom in question is the last but one.
    const RomRow fixed = f.Row(f.session.romList.Count() - 2);
    EXPECT_EQ(fixed.location, f.Path("a.sms"));
    // other/a.sms was listed with this CRC before a.sms came back, and the copy listed first keeps
    // its kind.
    EXPECT_EQ(fixed.type, "Duplicate");
    EXPECT_EQ(fixed.icon, kKindDuplicate);
}

TEST(FixRoms, ReadOnlyRomIsRepairedAndStaysWritable)
{
    FixFixture f;
    namespace fs = std::filesystem;
    // This replaces all permissions of the file, so its owner can no longer write to it when the
    // run begins.
    fs::permissions(f.Path("b.sms"), fs::perms::owner_read | fs::perms::group_read);
    f.Fix();
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), kRomB);
    EXPECT_NE(fs::status(f.Path("b.sms")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(FixRoms, StopEndsBeforeTheNextRomAndIdentifiesWhatWasDone)
{
    FixFixture f;
    // The stop arrives at the second pump, when a.sms is done and b.sms has not been started. A
    // rom is repaired whole or not begun at all.
    f.host.StopAtPump(2);
    f.session.options.beepAfterOperations = true;
    const OperationOutcome outcome = f.Fix();
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), kRomA);
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), kRomB + "surplus");
    ASSERT_EQ(f.session.romList.Count(), 3);
    EXPECT_EQ(f.Row(1).location, f.Path("b.sms")) << "not begun, still listed where it was";
    // The repaired rom is identified even though the run was stopped. Otherwise its row would
    // already be gone and nothing would bring it back.
    EXPECT_EQ(f.Row(2).location, f.Path("a.sms"));
    EXPECT_EQ(f.Row(2).icon, kKindGoodDump);
    EXPECT_EQ(f.host.statuses.back().rfind("1 rom(s) fixed in ", 0), 0u);
    EXPECT_EQ(f.host.progressPositions.back(), 0);
    EXPECT_EQ(f.host.asterisks, 1) << "a stop still gives the signal";
}

TEST(FixRoms, UnreadablePatchEndsTheRunAndShowsTheErrorAfterTheEndingSteps)
{
    FixFixture f;
    // 1FZ is no hexadecimal number. Unlike data that merely does not fit, it raises an error that
    // ends the whole run, so the valid overdump record below it is not reached.
    f.SetDatabase(RecordOf(kHeader + kRomA, 'B', "Alpha", "1FZ=00") +
                  RecordOf(kRomB + "surplus", 'O', "Beta", "F"));
    const OperationOutcome outcome = f.Fix();
    EXPECT_EQ(outcome.error, "'1FZ' is not a valid integer value");
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), kHeader + kRomA);
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), kRomB + "surplus") << "the run ended before it";
    ASSERT_EQ(f.session.romList.Count(), 3);
    // The row had been taken out before the repair failed, so the ending steps have to identify
    // the unchanged file and put it back at the end of the list.
    EXPECT_EQ(f.Row(2).location, f.Path("a.sms")) << "identified again as it is";
    // The kind now comes from the new database, whose B record replaced the header record that the
    // fixture had listed the rom under.
    EXPECT_EQ(f.Row(2).type, "Fixable bad dump");
    ASSERT_FALSE(f.host.boxes.empty());
    EXPECT_EQ(f.host.boxes.back().caption, "Error!");
    EXPECT_TRUE(f.host.busyStates.back().idle);
    EXPECT_EQ(f.host.statuses.back().rfind("0 rom(s) fixed in ", 0), 0u)
        << "the rom the error ended is not repaired";
}

TEST(FixRoms, ZippedRomsAreCountedAndRepairedInsideTheirZips)
{
    FixFixture f;
    f.AddRom("z.zip", MakeZipBytes({{"z.sms", kHeader + kRomA}}), "Alpha", kKindHeadFootered);
    f.Fix();
    EXPECT_EQ(f.host.boxes[0].text.rfind("Are you sure you want to fix all 3 fixable rom(s)?", 0),
              0u);
    ASSERT_EQ(f.session.romList.Count(), 4);
    EXPECT_EQ(f.Row(3).location, f.Path("z.zip"));
    // The zip's row carries the CRC of the rom inside it, and the rom was repaired within the zip,
    // so the location stays z.zip.
    EXPECT_EQ(f.Row(3).crc, CrcOf(kRomA));
    EXPECT_EQ(f.Row(3).type, "Duplicate") << "a.sms, fixed first, has that CRC";
}

TEST(FixRoms, NoChangesNothing)
{
    FixFixture f;
    f.host.answers = {Host::Answer::No};
    // The rows are copied before the question, so the comparison covers every row and not just
    // their number.
    const auto before = RowsOf(f.session.romList);
    EXPECT_FALSE(f.Fix().confirmed);
    EXPECT_EQ(RowsOf(f.session.romList), before);
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), kHeader + kRomA);
    EXPECT_TRUE(f.session.log.Lines().empty());
    EXPECT_TRUE(f.host.statuses.empty());
    // Here the question comes before the busy state, so a No leaves nothing to undo.
    EXPECT_TRUE(f.host.busyStates.empty());
}

namespace {

// A database whose lines come first, then an overdump that fits: the run must go on to it.
struct OneBadLineFixture : OpsFixture {
    // The caller's records are joined with those for the overdump, in its damaged and its repaired
    // form. The list itself starts empty, since the rows are added in Fix.
    explicit OneBadLineFixture(const std::string& records)
        : OpsFixture(records + RecordOf(kRomB + "surplus", 'O', "Beta", "F") +
                     RecordOf(kRomB, ' ', "Beta"))
    {
        host.answers = {Host::Answer::Yes};
    }

    // Runs the fix over the rom given and the overdump after it.
    OperationOutcome Fix(const std::string& relative, const std::string& bytes, int kind)
    {
        // The misfit is added first, so its failure comes before the overdump's turn. In the other
        // order the test could not show that the run went on.
        AddRom(relative, bytes, "Misfit", kind);
        AddRom("roms/b.sms", kRomB + "surplus", "Beta", kKindOverdump);
        return FixRoms(session, host, false);
    }
};

}  // namespace

TEST(FixRoms, FixDataThatDoesNotFitTheFileLeavesItByteForByteAndGoesOn)
{
    const std::string rom = OpsFixture::RomBytes(100);  // 0x64 bytes
    // The rom has 100 bytes, at offsets 0 to 63 in hexadecimal. A patch at 64 is one past the end,
    // and a true size of 65 is 101 bytes. Repairs that would leave an empty file are refused too,
    // such as H100 or cutting 64 bytes from 64. The last patch list begins with an item that fits,
    // which must not be written alone.
    const struct {
        const char* what;
        std::string bytes;
        char code;
        std::string fix;
        int kind;
    } cases[] = {
        {"header as long as the file", rom, 'F', "H100", kKindHeadFootered},
        {"header longer than the file", rom, 'F', "H4096", kKindHeadFootered},
        {"footer on a file shorter than 64 bytes", OpsFixture::RomBytes(63), 'F', "",
         kKindHeadFootered},
        {"footer as long as the file", OpsFixture::RomBytes(64), 'F', "", kKindHeadFootered},
        {"true size larger than the file", rom, 'O', "65", kKindOverdump},
        {"true size zero", rom, 'O', "0", kKindOverdump},
        {"patch just past the last byte", rom, 'B', "64=00", kKindFixableBadDump},
        {"patch far past the end after one inside", rom, 'G', "0=FF&100000=00",
         kKindHeaderNameHack},
    };
    for (const auto& c : cases) {
        OneBadLineFixture f(RecordOf(c.bytes, c.code, "Misfit", c.fix));

        const OperationOutcome outcome = f.Fix("roms/r.sms", c.bytes, c.kind);

        EXPECT_TRUE(outcome.error.empty()) << c.what << ": " << outcome.error;
        EXPECT_EQ(outcome.failures, 1) << c.what;
        EXPECT_TRUE(ReadBytes(f.Path("roms/r.sms")) == c.bytes) << c.what;
        EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("roms/b.sms"),
                                                       f.Path("roms/r.sms")}))
            << c.what << ": no copy left behind";
        ASSERT_GE(f.session.log.Lines().size(), 5u) << c.what;
        // Only the first five lines are compared; what identification and the ending add after
        // them is not part of this check.
        const std::vector<std::string> log(f.session.log.Lines().begin(),
                                           f.session.log.Lines().begin() + 5);
        EXPECT_EQ(log, (std::vector<std::string>{
                           "Fixing roms:", " - fixing \"" + f.Path("roms/r.sms") + "\"",
                           "   - failed: the fix data does not fit the file",
                           " - fixing \"" + f.Path("roms/b.sms") + "\"",
                           "   - trimming file to 15 bytes"}))
            << c.what;
        EXPECT_EQ(ReadBytes(f.Path("roms/b.sms")), kRomB) << c.what << ": the run went on";
        // The row is looked up by its path, because it has left the list and come back, so its
        // index is no longer the one it had.
        const std::optional<RomRow> row = f.RowOf(f.Path("roms/r.sms"));
        ASSERT_TRUE(row.has_value()) << c.what;
        EXPECT_EQ(row->crc, CrcOf(c.bytes)) << c.what;
        EXPECT_EQ(row->icon, c.kind) << c.what << ": still to fix";
        EXPECT_EQ(f.host.statuses.back().rfind("1 rom(s) fixed in ", 0), 0u)
            << c.what << ": only the repaired rom counts";
        EXPECT_EQ(f.session.log.Lines().back().rfind("Fixing complete: 1 roms fixed in ", 0), 0u)
            << c.what;
        // The first box is the question and the second the warning, which lists each failed rom
        // with its reason after the run.
        ASSERT_EQ(f.host.boxes.size(), 2u) << c.what;
        EXPECT_EQ(f.host.boxes[1].text, "1 rom(s) could not be fixed:\r" + f.Path("roms/r.sms") +
                                            ": the fix data does not fit the file")
            << c.what;
        EXPECT_EQ(f.host.boxes[1].caption, "Warning") << c.what;
        EXPECT_EQ(f.host.boxes[1].icon, Host::Icon::Warning) << c.what;
    }
}

TEST(FixRoms, WrongExtensionThatIsNoPlainNameFailsWithoutMovingTheRom)
{
    // The extensions come from a database file. The folders that the unchecked rename would
    // reach through are there, so only the check keeps the rom where it is.
    const struct {
        const char* what;
        std::string extension;
        std::string throughFolder;  // in "roms/", or empty
    } cases[] = {
        {"parent", "/../../escaped", "a."},
        {"subfolder", "d/sms", "a.d"},
        {"other system's separator", "d\\sms", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        OneBadLineFixture f(RecordOf("ext rom", 'E', "Misfit", c.extension));
        // With "/../../escaped", the new name would be roms/a./../../escaped, which leads out of
        // roms/ only if the folder "a." exists. With "d/sms" it would be roms/a.d/sms, which needs
        // the folder "a.d".
        if (!c.throughFolder.empty())
            std::filesystem::create_directories(f.Path("roms/" + c.throughFolder));

        const OperationOutcome outcome = f.Fix("roms/a.bin", "ext rom", kKindWrongExtension);

        EXPECT_TRUE(outcome.error.empty()) << c.what << ": " << outcome.error;
        EXPECT_EQ(outcome.failures, 1) << c.what;
        // The list covers the whole fixture folder, so a rom moved up out of roms/ would be found
        // here as well.
        EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("roms/a.bin"),
                                                       f.Path("roms/b.sms")}))
            << c.what;
        EXPECT_EQ(ReadBytes(f.Path("roms/a.bin")), "ext rom") << c.what;
        ASSERT_GE(f.session.log.Lines().size(), 6u) << c.what;
        const std::vector<std::string> log(f.session.log.Lines().begin(),
                                           f.session.log.Lines().begin() + 6);
        // The log line naming the extension comes before the check, so it appears even though the
        // rename is refused.
        EXPECT_EQ(log, (std::vector<std::string>{
                           "Fixing roms:", " - fixing \"" + f.Path("roms/a.bin") + "\"",
                           "   - changing extension to \"" + c.extension + "\"", "   - failed!",
                           " - fixing \"" + f.Path("roms/b.sms") + "\"",
                           "   - trimming file to 15 bytes"}))
            << c.what;
        const std::optional<RomRow> row = f.RowOf(f.Path("roms/a.bin"));
        ASSERT_TRUE(row.has_value()) << c.what;
        // The rom still has the extension that the database calls wrong, so it returns to the list
        // as fixable.
        EXPECT_EQ(row->icon, kKindWrongExtension) << c.what;
    }
}
