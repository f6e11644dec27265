#include "ops/fix_roms.h"

#include <gtest/gtest.h>

#include "ops_fixture.h"
#include "support/zip_bytes.h"

namespace {

const std::string kHeader(512, 'H');
const std::string kRomA = "rom a, repaired";
const std::string kRomB = "rom b, repaired";

struct FixFixture : OpsFixture {
    FixFixture()
        : OpsFixture(Record(kHeader + kRomA, 'F', "Alpha", "H512") + Record(kRomA, ' ', "Alpha") +
                     Record(kRomB + "surplus", 'O', "Beta", "F") + Record(kRomB, 'T', "Beta"))
    {
        host.answers = {Host::Answer::Yes};
        AddRom("a.sms", kHeader + kRomA, "Alpha", kKindHeadFootered);
        AddRom("good.sms", "good", "Good", kKindGoodDump);
        AddRom("b.sms", kRomB + "surplus", "Beta", kKindOverdump);
    }
    OperationOutcome Fix(bool selectedOnly = false) { return FixRoms(session, host, selectedOnly); }
    const RomRow& Row(int i) const { return session.romList.Row(i); }
};

}  // namespace

TEST(FixRoms, RepairsRemoveTheRowsAndIdentificationBringsThemBackWithTheirNewKind)
{
    FixFixture f;
    const OperationOutcome outcome = f.Fix();
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_EQ(f.Read(f.Path("a.sms")), kRomA);
    EXPECT_EQ(f.Read(f.Path("b.sms")), kRomB);
    ASSERT_EQ(f.session.romList.Count(), 3);
    EXPECT_EQ(f.Row(0).location, f.Path("good.sms"));
    EXPECT_EQ(f.Row(1).location, f.Path("a.sms"));
    EXPECT_EQ(f.Row(1).type, "Good dump");
    EXPECT_EQ(f.Row(1).crc, f.Crc(kRomA));
    EXPECT_EQ(f.Row(2).type, "Translation");
    EXPECT_FALSE(f.session.seenCrcs.count(f.Crc(kHeader + kRomA)));
    EXPECT_TRUE(f.session.seenCrcs.count(f.Crc(kRomA)));
    EXPECT_EQ(f.host.boxes[0].text,
              "Are you sure you want to fix all 2 fixable rom(s)?\r\rNotes:\r"
              "- You will probably have duplicates after this operation.\r"
              "- If your roms are zipped then this might take a few seconds per rom.");
    EXPECT_EQ(f.host.statusTexts[0], "Fixing " + f.Path("a.sms") + " (file 1 of 2)...");
    EXPECT_EQ(f.host.statusTexts[1], "Fixing " + f.Path("b.sms") + " (file 2 of 2)...");
    EXPECT_EQ(f.host.statusTexts[2], "Re-scanning fixed roms...");
    EXPECT_EQ(f.host.statuses.back().rfind("2 rom(s) fixed in ", 0), 0u);
    const auto& log = f.session.log.Lines();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "Fixing roms:");
    EXPECT_EQ(log[1], "   - removing 512 bytes from start of file");
    EXPECT_EQ(log[2], "   - trimming file to 15 bytes");
    EXPECT_EQ(log.back().rfind("Fixing complete: 2 roms fixed in ", 0), 0u);
    ASSERT_GE(f.host.follows.size(), 2u) << "each candidate, then identification's own";
    EXPECT_TRUE(f.host.follows[0].operation);
    EXPECT_TRUE(f.host.follows[1].operation);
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
    EXPECT_EQ(f.Read(f.Path("a.sms")), kHeader + kRomA);
    EXPECT_EQ(f.Read(f.Path("b.sms")), kRomB);
    EXPECT_EQ(f.Row(0).icon, kKindHeadFootered);
    EXPECT_TRUE(f.host.follows[0].keepSelection);
}

TEST(FixRoms, RepairIntoARomAlreadyListedComesBackAsADuplicate)
{
    FixFixture f;
    f.AddRom("other/a.sms", kRomA, "Alpha", kKindGoodDump);
    f.Fix();
    const RomRow& fixed = f.Row(f.session.romList.Count() - 2);
    EXPECT_EQ(fixed.location, f.Path("a.sms"));
    EXPECT_EQ(fixed.type, "Duplicate");
    EXPECT_EQ(fixed.icon, kKindDuplicate);
}

TEST(FixRoms, ReadOnlyRomIsRepairedAndStaysWritable)
{
    FixFixture f;
    namespace fs = std::filesystem;
    fs::permissions(f.Path("b.sms"), fs::perms::owner_read | fs::perms::group_read);
    f.Fix();
    EXPECT_EQ(f.Read(f.Path("b.sms")), kRomB);
    EXPECT_NE(fs::status(f.Path("b.sms")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(FixRoms, StopEndsBeforeTheNextRomAndIdentifiesWhatWasDone)
{
    FixFixture f;
    f.host.StopAtPump(2);
    f.session.options.beepAfterOperations = true;
    const OperationOutcome outcome = f.Fix();
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(f.Read(f.Path("a.sms")), kRomA);
    EXPECT_EQ(f.Read(f.Path("b.sms")), kRomB + "surplus");
    ASSERT_EQ(f.session.romList.Count(), 3);
    EXPECT_EQ(f.Row(1).location, f.Path("b.sms")) << "not begun, still listed where it was";
    EXPECT_EQ(f.Row(2).location, f.Path("a.sms"));
    EXPECT_EQ(f.Row(2).icon, kKindGoodDump);
    EXPECT_EQ(f.host.statuses.back().rfind("1 rom(s) fixed in ", 0), 0u);
    EXPECT_EQ(f.host.progressPositions.back(), 0);
    EXPECT_EQ(f.host.asterisks, 1) << "a stop still gives the signal";
}

TEST(FixRoms, UnreadablePatchEndsTheRunAndShowsTheErrorAfterTheEndingSteps)
{
    FixFixture f;
    f.SetDatabase(f.Record(kHeader + kRomA, 'B', "Alpha", "1FZ=00") +
                  f.Record(kRomB + "surplus", 'O', "Beta", "F"));
    const OperationOutcome outcome = f.Fix();
    EXPECT_EQ(outcome.error, "'1FZ' is not a valid integer value");
    EXPECT_EQ(f.Read(f.Path("a.sms")), kHeader + kRomA);
    EXPECT_EQ(f.Read(f.Path("b.sms")), kRomB + "surplus") << "the run ended before it";
    ASSERT_EQ(f.session.romList.Count(), 3);
    EXPECT_EQ(f.Row(2).location, f.Path("a.sms")) << "identified again as it is";
    EXPECT_EQ(f.Row(2).type, "Fixable bad dump");
    ASSERT_FALSE(f.host.boxes.empty());
    EXPECT_EQ(f.host.boxes.back().caption, "Error!");
    EXPECT_TRUE(f.host.busyStates.back().idle);
    EXPECT_EQ(f.host.statuses.back().rfind("1 rom(s) fixed in ", 0), 0u);
}

TEST(FixRoms, ZippedRomsAreLeftForTheZipComponent)
{
    FixFixture f;
    f.AddRom("z.zip", MakeZipBytes({{"z.sms", kHeader + kRomA}}), "Alpha", kKindHeadFootered);
    f.Fix();
    EXPECT_EQ(f.host.boxes[0].text.rfind("Are you sure you want to fix all 2 fixable rom(s)?", 0),
              0u);
    EXPECT_EQ(f.Row(1).location, f.Path("z.zip"));
}

TEST(FixRoms, NoChangesNothing)
{
    FixFixture f;
    f.host.answers = {Host::Answer::No};
    const std::vector<RomRow> before = f.session.romList.Rows();
    EXPECT_FALSE(f.Fix().confirmed);
    EXPECT_EQ(f.session.romList.Rows(), before);
    EXPECT_EQ(f.Read(f.Path("a.sms")), kHeader + kRomA);
    EXPECT_TRUE(f.session.log.Lines().empty());
    EXPECT_TRUE(f.host.statuses.empty());
    EXPECT_TRUE(f.host.busyStates.empty());
}
