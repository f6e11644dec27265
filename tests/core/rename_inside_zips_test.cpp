/*
 * Checks the operation that renames the rom stored in a zip after the name in its list row, from
 * the two questions through the rewriting of the zips to the log, status and signals. The fixture
 * writes real zips, queues the answers and runs the operation on the session and host that the
 * tests then inspect. Where a zip must stay as it was, its bytes are read before the run and
 * compared afterwards; new names are read back through the zip testers. The later tests cover
 * refused names, a stop, disk errors and the cache of zip entries.
 */
#include "ops/rename_inside_zips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/session_crc_cache.h"
#include "support/fault_fs.h"
#include "support/kept_zip_entries.h"
#include "support/ops_fixture.h"
#include "support/zip_bytes.h"
#include "support/zip_tool.h"
#include "zip/zip_view.h"

namespace {

struct RenameInsideFixture : OpsFixture {
    // A full run asks two questions, so both are answered Yes in advance. A test that needs a No
    // replaces this queue before it calls Run.
    RenameInsideFixture() { host.answers = {Host::Answer::Yes, Host::Answer::Yes}; }

    // A zip holding the entries, listed as a scan lists it: its path, the CRC of its bytes.
    int AddZip(const std::string& relative, const std::vector<ZipSpecEntry>& entries,
               const std::string& name, int kind = kKindGoodDump, bool selected = false)
    {
        // The row's name carries no extension. The operation takes that from the entry, so a row
        // named Game turns dir/Game.SMS into Game.SMS.
        return AddRom(relative, MakeZipBytes(entries), name, kind, selected);
    }

    OperationOutcome Run(bool selectedOnly = false)
    {
        return RenameInsideZips(session, host, selectedOnly);
    }

    std::string Renaming(const std::string& from, const std::string& to,
                         const std::string& zip) const
    {
        // The old name is given as the zip stores it, folder included, while the zip is given
        // relative to the fixture and expanded here to the path the log shows.
        return " - renaming \"" + from + "\" to \"" + to + "\" inside \"" + Path(zip) + "\"";
    }

    // The zip's stored names, and that every tester passes it.
    std::vector<std::string> NamesOf(const std::string& zip) const
    {
        // A tester's complaint is recorded without ending the test, so the names are still
        // returned and the caller's comparison runs as well.
        const ZipTestersReport report = TestZipWithTools(Path(zip));
        EXPECT_EQ(report.failures, "") << zip;
        return report.names;
    }
};

const std::string kRom = OpsFixture::RomBytes(3000);

// Begins at the question mark because the words before it change with the number of zips and with
// whether only selected rows are meant. Lines are parted by a lone \r.
const std::string kFirstQuestionNotes =
    "?\r\rNotes:\r"
    "- This operation changes the filenames stored inside the zipped files, not the names of the "
    "zipped files themselves.\r"
    "- Its speed is limited by the speed of your hard disk; it will take longer to rename larger "
    "files.\r"
    "- You should choose No if some of the files are on read-only media, eg. CD-ROM.\r"
    "- This feature is new! It may have bugs. It has been tested with zips created by:\r"
    "   - WinZip\r"
    "   - WinRAR\r"
    "   - PKZip\r"
    "   - This program :)\r"
    "  and works fine. However, it is modifying the files directly and could possibly have "
    "problems.\r"
    "  I recommend you use the \"Test zips\" button before and after this operation.\r"
    "- It will remove any path information stored in the zips.\r"
    "- It could cause a filename collision inside a zip, if you store more than one rom in a "
    "zip.";

}  // namespace

TEST(RenameInsideZips, RenamesTheRomInsideEachZipRowAndNothingElse)
{
    RenameInsideFixture f;
    f.session.options.messageBoxAfterOperations = true;
    // Rows count from 0 in the order added: 0 folder, 1 right, 2 plain, 3 no rom, 4 unknown, 5
    // dup, 6 case. The progress and follow checks below rely on these numbers, so a row put in
    // between shifts them.
    f.AddZip("folder.zip", {{"readme.txt", "r"}, {"dir/Game.SMS", kRom}}, "Game");
    f.AddZip("right.zip", {{"Right.sms", kRom}}, "Right");
    f.AddRom("plain.sms", "plain rom", "Plain", kKindGoodDump);
    f.AddZip("no rom.zip", {{"readme.txt", "r"}}, "Lost");
    f.AddZip("unknown.zip", {{"x.sms", "?"}}, "Unknown rom", kKindUnknown);
    f.AddZip("dup.zip", {{"copy.sms", kRom}}, "Game", kKindDuplicate);
    f.AddZip("case.zip", {{"zelda.sms", kRom}}, "Zelda");
    // One rom already has its right name, one zip holds no rom, and one row has no known name.
    // Comparing bytes instead of entry names also catches a needless rewrite.
    const std::string untouched[] = {"right.zip", "no rom.zip", "unknown.zip"};
    std::vector<std::string> before;
    for (const auto& zip : untouched) before.push_back(ReadBytes(f.Path(zip)));

    const OperationOutcome outcome = f.Run();

    // Fatal, since the checks below index the first two boxes. The last box is the closing
    // summary, shown because the option is set above.
    ASSERT_GE(f.host.boxes.size(), 2u);
    EXPECT_EQ(f.host.boxes[0].text,
              "Are you sure you want to rename the roms inside all 6 of your zipped rom(s)" +
                  kFirstQuestionNotes)
        << "unknown roms count; the plain rom does not";
    EXPECT_EQ(f.host.boxes[0].caption, "Test - Romsift 0.8");
    EXPECT_EQ(f.host.boxes[1].caption, "Are you sure?");
    EXPECT_EQ(f.host.boxes[1].icon, Host::Icon::Question);
    EXPECT_EQ(f.host.boxes[0].buttons, Host::Buttons::YesNoDefaultNo) << "Enter answers No";
    EXPECT_EQ(f.host.boxes[1].buttons, Host::Buttons::YesNoDefaultNo);

    EXPECT_EQ(f.NamesOf("folder.zip"), (std::vector<std::string>{"readme.txt", "Game.SMS"}))
        << "the folder goes, the extension keeps its case";
    EXPECT_EQ(f.NamesOf("dup.zip"), std::vector<std::string>{"Game.sms"}) << "duplicates too";
    EXPECT_EQ(f.NamesOf("case.zip"), std::vector<std::string>{"Zelda.sms"});
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(ReadBytes(f.Path(untouched[i])) == before[i]) << untouched[i];

    // The zip that is already right and the unknown one get no line. The zip without a rom gets
    // one but is not counted, which leaves 3 renamed.
    const std::vector<std::string> log = {
        "Renaming roms inside zips:",
        f.Renaming("dir/Game.SMS", "Game.SMS", "folder.zip"),
        " - no rom to rename inside \"" + f.Path("no rom.zip") + "\"",
        f.Renaming("copy.sms", "Game.sms", "dup.zip"),
        f.Renaming("zelda.sms", "Zelda.sms", "case.zip"),
        "Rename inside zips complete: 3 roms renamed",
    };
    EXPECT_EQ(f.session.log.Lines(), log);
    EXPECT_EQ(f.host.statusTexts.front(), "Renaming roms inside zips...");
    const std::string summary = f.host.statuses.back();
    // Only the start is compared, because the time taken follows it. rfind with position 0 can
    // match nowhere but at the beginning.
    EXPECT_EQ(summary.rfind("3 of 6 rom(s) renamed inside zip(s) in ", 0), 0u) << summary;
    EXPECT_EQ(f.host.progressRanges, std::vector<int>{6});
    // These are row numbers, not a running count: 2 is missing because it is no zip, 4 because its
    // rom is unknown. The final 0 clears the bar.
    EXPECT_EQ(f.host.progressPositions, (std::vector<int>{0, 1, 3, 5, 6, 0}));
    std::vector<int> followed;
    for (const auto& follow : f.host.follows) followed.push_back(follow.row);
    EXPECT_EQ(followed, (std::vector<int>{0, 5, 6})) << "only the zips that are renamed";
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_EQ(outcome.failures, 1) << "the zip without a rom";
    EXPECT_EQ(f.host.busyStates.size(), 2u);
    EXPECT_TRUE(f.host.busyStates.back().idle);
    EXPECT_EQ(f.host.buttonUpdates, 1);
    EXPECT_EQ(f.host.boxes.back().text, "Rename inside zips operation complete:\r" + summary);
    EXPECT_EQ(f.session.romList.Row(0).location, f.Path("folder.zip")) << "the zip keeps its name";
}

TEST(RenameInsideZips, SelectedRowsOnlyWithTheirOwnProgress)
{
    RenameInsideFixture f;
    f.AddZip("a.zip", {{"a.sms", kRom}}, "Alpha");
    // Selected but not a zip, so the question speaks of 1 rom although two rows are selected.
    f.AddRom("b.sms", "plain", "Beta", kKindGoodDump, true);
    f.AddZip("c.zip", {{"c.sms", kRom}}, "Gamma", kKindGoodDump, true);
    const std::string a = ReadBytes(f.Path("a.zip"));

    f.Run(true);

    EXPECT_EQ(
        f.host.boxes[0].text.rfind(
            "Are you sure you want to rename the roms inside the 1 selected zipped rom(s)?", 0),
        0u);
    EXPECT_TRUE(ReadBytes(f.Path("a.zip")) == a);
    EXPECT_EQ(f.NamesOf("c.zip"), std::vector<std::string>{"Gamma.sms"});
    EXPECT_EQ(f.host.progressRanges, std::vector<int>{1});
    // With selected rows the bar counts zips handled: Gamma sits in row 2 but is reported as step
    // 1 of 1.
    EXPECT_EQ(f.host.progressPositions, (std::vector<int>{1, 0}));
    ASSERT_EQ(f.host.follows.size(), 1u);
    EXPECT_TRUE(f.host.follows[0].keepSelection);
}

TEST(RenameInsideZips, NoToEitherQuestionOrNoZipRowChangesNothing)
{
    const struct {
        const char* what;
        std::deque<Host::Answer> answers;
        bool zipRow;
        size_t boxes;
    } cases[] = {
        {"No to the first", {Host::Answer::No}, true, 1},
        {"No to the second", {Host::Answer::Yes, Host::Answer::No}, true, 2},
        {"no zip row", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenameInsideFixture f;
        // Takes the place of the fixture's two Yes answers. The case without a zip row needs none,
        // as no question is asked.
        f.host.answers = c.answers;
        if (c.zipRow) f.AddZip("a.zip", {{"a.sms", kRom}}, "Alpha");
        f.AddRom("b.sms", "plain", "Beta", kKindGoodDump);
        const std::vector<std::string> files = f.Files();
        const std::string zip = c.zipRow ? ReadBytes(f.Path("a.zip")) : "";

        const OperationOutcome outcome = f.Run();

        // Confirmed is false only after a No. With no zip row the run ends without a box and still
        // reports true.
        EXPECT_EQ(outcome.confirmed, !c.zipRow) << "nothing to ask is not a No";
        EXPECT_EQ(f.host.boxes.size(), c.boxes);
        EXPECT_EQ(f.Files(), files);
        if (c.zipRow) {
            EXPECT_TRUE(ReadBytes(f.Path("a.zip")) == zip);
        }
        // A No ends the run before it writes a log heading, sets a status or turns the host busy,
        // so all three stay empty.
        EXPECT_TRUE(f.session.log.Lines().empty());
        EXPECT_TRUE(f.host.statuses.empty());
        EXPECT_TRUE(f.host.busyStates.empty());
    }
}

// A catalogue name that would put the rom into a folder of the zip or name nothing, and a zip
// that cannot be renamed safely, are left as they were; the run goes on and does not count them.
TEST(RenameInsideZips, RefusedRenamesAreLoggedNotCountedAndTheRunGoesOn)
{
    RenameInsideFixture f;
    // Both kinds of slash, the parent folder, an empty name and a name with a NUL inside. The
    // length 3 is needed because a string made from the literal alone would stop at the NUL and be
    // just "a".
    const std::string names[] = {"a/b", "a\\b", "..", "", std::string("a\0b", 3)};
    for (size_t i = 0; i < std::size(names); ++i)
        f.AddZip("unsafe" + std::to_string(i) + ".zip", {{"x.sms", kRom}}, names[i]);
    // The new name other.sms and the existing Other.SMS differ only in letter case, yet they count
    // as the same name and the rename is refused.
    f.AddZip("clash.zip", {{"x.sms", kRom}, {"Other.SMS", "o"}}, "other");
    f.AddZip("fine.zip", {{"x.sms", kRom}}, "Fine");
    const std::vector<std::string> files = f.Files();
    std::vector<std::string> before;
    for (const auto& file : files) before.push_back(ReadBytes(file));

    const OperationOutcome outcome = f.Run();

    // The same list of files as before also means that no temporary copy is left behind.
    EXPECT_EQ(f.Files(), files);
    for (size_t i = 0; i + 1 < files.size(); ++i)
        if (files[i] != f.Path("fine.zip")) {
            EXPECT_TRUE(ReadBytes(files[i]) == before[i]) << files[i];
        }
    EXPECT_EQ(f.NamesOf("fine.zip"), std::vector<std::string>{"Fine.sms"});
    EXPECT_TRUE(f.Logged(" - not renaming \"x.sms\" to \"a/b.sms\" inside \"" +
                         f.Path("unsafe0.zip") + "\": the name is not a valid file name"));
    EXPECT_TRUE(f.Logged(" - not renaming \"x.sms\" to \"other.sms\" inside \"" +
                         f.Path("clash.zip") +
                         "\": two of its entries would be named \"other.sms\""));
    // Five unsafe names and one clash make 6. A refusal counts as a failure but leaves the
    // outcome's error empty, unlike the disk errors tested below, which end the run.
    EXPECT_EQ(outcome.failures, 6);
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_EQ(f.host.statuses.back().rfind("1 of 7 rom(s) renamed inside zip(s)", 0), 0u);
}

TEST(RenameInsideZips, StopLeavesTheRestAndStillSignals)
{
    RenameInsideFixture f;
    f.session.options.beepAfterOperations = true;
    f.AddZip("a.zip", {{"a.sms", kRom}}, "Alpha");
    f.AddZip("b.zip", {{"b.sms", kRom}}, "Beta");
    // The stop arrives at the second pump, by which time the first zip is done and the second has
    // not been touched.
    f.host.StopAtPump(2);

    const OperationOutcome outcome = f.Run();

    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(f.NamesOf("a.zip"), std::vector<std::string>{"Alpha.sms"});
    EXPECT_EQ(f.NamesOf("b.zip"), std::vector<std::string>{"b.sms"});
    EXPECT_EQ(f.host.statuses.back().rfind("1 of 2 rom(s) renamed inside zip(s)", 0), 0u);
    // A stopped run still gives its closing beep; a run ended by an error does not.
    EXPECT_EQ(f.host.asterisks, 1);
}

// The disk refuses: the zip stays byte-identical, no temporary copy is left, the run ends with
// the error box naming the zip (no signal), and the rows after the failing one are not handled.
TEST(RenameInsideZips, DiskThatRefusesEndsTheRunWithTheZipsAsTheyWere)
{
    // Larger than half of the small disk below: the rom alone takes 300 KiB of 450, so a second
    // copy beside it cannot fit.
    const std::string big = OpsFixture::RomBytes(300 * 1024, 'z');
    enum class Fault { FullDisk, ReadOnlyDisk, ImmutableZip, VanishedZip };
    const struct {
        const char* what;
        Fault fault;
        std::string error;
    } cases[] = {
        {"full disk during the copy", Fault::FullDisk, "No space left on device"},
        {"read-only disk", Fault::ReadOnlyDisk, "Read-only file system"},
        {"immutable zip", Fault::ImmutableZip, "File access denied"},
        {"vanished zip", Fault::VanishedZip, "File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenameInsideFixture f;
        f.session.options.beepAfterOperations = true;
        std::filesystem::create_directories(f.Path("disk"));
        SmallTmpfs disk;
        // Room for the zips, not for a copy of the big one.
        REQUIRE_FAULT(disk.Mount(f.Path("disk"), 450 * 1024), "a small tmpfs");
        // Both zips have to be written before the fault is set, since a read-only disk would
        // refuse them too.
        f.AddZip("disk/game.zip", {{"game.sms", big}}, "Game (World)");
        f.AddZip("disk/next.zip", {{"next.sms", kRom}}, "Next");
        const std::string zip = f.Path("disk/game.zip");
        const std::string before = ReadBytes(zip);
        const std::string next = ReadBytes(f.Path("disk/next.zip"));
        // Declared outside the if below so that it lives through the run, and after the disk so
        // that it is destroyed before it.
        ImmutableFlag immutable;
        if (c.fault == Fault::ReadOnlyDisk) {
            ASSERT_TRUE(disk.MakeReadOnly());
        }
        if (c.fault == Fault::ImmutableZip) {
            REQUIRE_FAULT(immutable.Set(zip), "the immutable flag");
        }
        // The row stays in the list, so the run meets a path with no file behind it.
        if (c.fault == Fault::VanishedZip) std::filesystem::remove(zip);

        const OperationOutcome outcome = f.Run();

        EXPECT_EQ(outcome.error, zip + ": " + c.error);
        if (c.fault != Fault::VanishedZip) {
            EXPECT_TRUE(ReadBytes(zip) == before);
        }
        EXPECT_TRUE(ReadBytes(f.Path("disk/next.zip")) == next) << "not handled after the error";
        const std::string nextZip = f.Path("disk/next.zip");
        // The vanished zip must not come back, and in the other cases exactly the two original
        // zips remain.
        EXPECT_EQ(FilesUnder(f.Path("disk")),
                  (c.fault == Fault::VanishedZip ? std::vector<std::string>{nextZip}
                                                 : std::vector<std::string>{zip, nextZip}))
            << "no temporary copy left";
        ASSERT_FALSE(f.host.boxes.empty());
        EXPECT_EQ(f.host.boxes.back().text, zip + ": " + c.error);
        EXPECT_EQ(f.host.boxes.back().caption, "Error!");
        EXPECT_EQ(f.host.boxes.back().icon, Host::Icon::Error);
        EXPECT_EQ(f.host.asterisks, 0) << "no signal after an error";
        EXPECT_TRUE(f.host.busyStates.back().idle);
        EXPECT_EQ(f.host.buttonUpdates, 1);
        // The total is still 2, although the run ended at the first zip and never reached the
        // second.
        EXPECT_EQ(f.host.statuses.back().rfind("0 of 2 rom(s) renamed inside zip(s)", 0), 0u);
        // The closing lines are written even after an error, so the log does not break off at the
        // failed zip.
        const std::vector<std::string> log = {
            "Renaming roms inside zips:",
            " - cannot rename inside \"" + zip + "\": " + c.error,
            " - no renaming required",
            "Rename inside zips complete: 0 roms renamed",
        };
        EXPECT_EQ(f.session.log.Lines(), log);
    }
}

TEST(RenameInsideZips, TheRewrittenZipLeavesTheCrcCacheWhateverItsNewStamp)
{
    RenameInsideFixture f;
    f.AddZip("z.zip", {{"dir/old.sms", kRom}}, "Game");
    const std::string zip = f.Path("z.zip");
    // A file changed in the clock's current tick is not kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CrcCache* cache = SessionCrcCache(f.session);
    ASSERT_NE(cache, nullptr);
    // Taken after the pause and before the run: it is the key under which the entries are kept,
    // and the old stamp that is looked up again at the end.
    const FileStamp before = *StampOfFile(zip);
    cache->KeepZipEntries(zip, before, ZipDirectory(zip));
    cache->Flush();
    // Shows that the entries really were kept. Without this, the two lookups after the run would
    // also pass on a cache that had never held them.
    ASSERT_EQ(KeptZipEntries(*cache, zip, before), ZipDirectory(zip));

    f.Run();

    EXPECT_EQ(f.NamesOf("z.zip"), std::vector<std::string>{"Game.sms"});
    // Looking under the old stamp shows that the entry itself is gone. A lookup under the new
    // stamp alone could miss merely because the stamp had changed.
    EXPECT_EQ(KeptZipEntries(*cache, zip, before), std::nullopt);
    EXPECT_EQ(KeptZipEntries(*cache, zip, *StampOfFile(zip)), std::nullopt);
}
