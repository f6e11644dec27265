/*
 * Runs DeleteDuplicates on real files in a fixture's folder and checks the result from several
 * sides: the files on the disk, the rows of the list, the log lines and the calls the host
 * recorded. A test builds its list first, then sets the options, answer or selection, or alters
 * the disk, and calls the deletion once. That order matters, because a change made after the rows
 * exist stands for one made since the scan. The cases cover plain deletion, the Trash, refusals by
 * the system, and duplicates that must stay because removing them could lose a rom.
 */
#include "ops/delete_duplicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/fault_fs.h"
#include "support/ops_fixture.h"
#include "support/scoped_environment.h"
#include "support/zip_bytes.h"

namespace {

// The list has four rows, and the tests address them by index: 0 and 1 are the kept a.sms and
// b.sms, 2 is the loose copy of a.sms, 3 is the zip holding a copy of b.sms. Rows a test adds
// follow from index 4, so a new row in this constructor shifts the indexes used below.
struct DeleteFixture : OpsFixture {
    DeleteFixture()
    {
        // The deletion asks before it touches a file, so the answer has to be waiting. A test that
        // wants a refusal overwrites the list.
        host.answers = {Host::Answer::Yes};
        AddRom("a.sms", "rom a", "Alpha", kKindGoodDump);
        AddRom("b.sms", "rom b", "Beta", kKindGoodDump);
        AddRom("copies/a.sms", "rom a", "Alpha", kKindDuplicate);
        AddRom("copies/b.zip", MakeZipBytes({{"b.sms", "rom b"}}), "Beta", kKindDuplicate);
        // The row of the zip has to carry the CRC of the rom inside it, not of the zip's own
        // bytes, so that it pairs with b.sms in row 1. The lambda copies the row out, changes the
        // copy and hands it back to Replace.
        session.romList.Replace(3, [&] {
            RomRow row = session.romList.Row(3).ToRow();
            row.crc = CrcOf("rom b");
            return row;
        }());
    }
    OperationOutcome Delete(bool selectedOnly = false)
    {
        return DeleteDuplicates(session, host, selectedOnly);
    }
};

}  // namespace

TEST(DeleteDuplicates, DeletesTheLaterCopiesPermanently)
{
    DeleteFixture f;
    f.session.options.deletePermanently = true;
    const OperationOutcome outcome = f.Delete();
    EXPECT_EQ(outcome.failures, 0);
    // Compares the complete list of files, so a leftover under an unexpected name fails here too.
    // Test.romdata is part of the base fixture and must survive.
    EXPECT_EQ(f.Files(),
              (std::vector<std::string>{f.Path("Test.romdata"), f.Path("a.sms"), f.Path("b.sms")}))
        << "nothing set aside is left behind";
    EXPECT_FALSE(f.Exists(f.Path("copies/a.sms")));
    EXPECT_FALSE(f.Exists(f.Path("copies/b.zip"))) << "a duplicate zip goes as a whole";
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), "rom a");
    EXPECT_EQ(f.Locations(), (std::vector<std::string>{f.Path("a.sms"), f.Path("b.sms")}));
    EXPECT_EQ(f.session.romList.Row(0).icon, kKindGoodDump);
    // Two rows shared this CRC. Removing the duplicate's row must not drop the CRC while row 0
    // still has it.
    EXPECT_TRUE(f.session.romList.HoldsCrc(CrcOf("rom a"))) << "the first copy keeps the CRC";
    ASSERT_EQ(f.host.boxes.size(), 1u) << "the question, and no box of duplicates left";
    EXPECT_EQ(f.host.boxes[0].text,
              "Are you sure you want to delete all 2 duplicate rom(s)?\r\rNotes:\r"
              "- If you have modified any of the scanned roms outside this program you should "
              "choose No.\r"
              "- You should also choose No if you're not sure every zip file contains only one "
              "rom.\r"
              "- The files will be permanently deleted.");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The text after "in " is left unchecked.
    EXPECT_EQ(f.host.statuses.back().rfind("2 duplicate rom(s) deleted in ", 0), 0u);
    EXPECT_EQ(f.session.log.Lines(),
              (std::vector<std::string>{
                  "Deleting duplicates:", " - deleting \"" + f.Path("copies/a.sms") + "\"",
                  " - deleting \"" + f.Path("copies/b.zip") + "\"",
                  "Deleting complete: 2 files deleted"}));
    EXPECT_EQ(f.host.statusTexts, std::vector<std::string>{"Deleting duplicates..."});
    // One call enters the busy state and one leaves it; a missing second call would leave the host
    // busy after the work is done.
    ASSERT_EQ(f.host.busyStates.size(), 2u);
    EXPECT_FALSE(f.host.busyStates[0].idle);
    EXPECT_TRUE(f.host.busyStates[1].idle);
    EXPECT_EQ(f.host.buttonUpdates, 1);
}

TEST(DeleteDuplicates, ToTheTrashSaysSoAndPutsTheFilesThere)
{
    DeleteFixture f;
    const TempFolder data;
    // Points the Trash at a temporary folder, so the run stays out of the user's own. It has to be
    // set before Delete is called, and being declared after data it is destroyed before that
    // folder is.
    const ScopedEnvironment home("XDG_DATA_HOME", data.Path());
    f.session.options.deletePermanently = false;
    EXPECT_EQ(f.Delete().failures, 0);
    EXPECT_FALSE(f.Exists(f.Path("copies/a.sms")));
    EXPECT_EQ(ReadBytes(data.Path() + "Trash/files/a.sms"), "rom a");
    // A trashed file consists of two parts: the file under files and a record under info, named
    // after it with .trashinfo added. One part is checked for each duplicate.
    EXPECT_TRUE(f.Exists(data.Path() + "Trash/info/b.zip.trashinfo"));
    const std::string& prompt = f.host.boxes[0].text;
    EXPECT_NE(prompt.find("\r- The deleted files will be recoverable from the Trash."),
              std::string::npos);
}

TEST(DeleteDuplicates, SelectedScopeDeletesOnlyTheSelectedDuplicates)
{
    DeleteFixture f;
    // Row 0 is a kept rom and row 3 a duplicate. Selecting both shows that the selection only
    // narrows the set of duplicates: the question counts 1, and a.sms stays although it is
    // selected.
    f.session.romList.SetSelected(0, true);
    f.session.romList.SetSelected(3, true);
    f.Delete(true);
    EXPECT_EQ(f.host.boxes[0].text.rfind(
                  "Are you sure you want to delete the selected 1 duplicate rom(s)?", 0),
              0u);
    EXPECT_FALSE(f.Exists(f.Path("copies/b.zip")));
    EXPECT_TRUE(f.Exists(f.Path("copies/a.sms")));
    EXPECT_TRUE(f.Exists(f.Path("a.sms")));
    EXPECT_EQ(f.Locations(),
              (std::vector<std::string>{f.Path("a.sms"), f.Path("b.sms"), f.Path("copies/a.sms")}));
}

TEST(DeleteDuplicates, FailedDeleteIsNotReportedAsDone)
{
    DeleteFixture f;
    f.session.options.deletePermanently = true;
    // An immutable file cannot be unlinked even by root, which taking away write permission would
    // not ensure. Both flags are declared after f and so are destroyed before it; a file still
    // immutable could not be removed along with the folder.
    ImmutableFlag stuckA, stuckB;
    REQUIRE_FAULT(stuckA.Set(f.Path("copies/a.sms")) && stuckB.Set(f.Path("copies/b.zip")),
                  "the immutable flag");
    const OperationOutcome outcome = f.Delete();
    EXPECT_EQ(outcome.failures, 2);
    EXPECT_EQ(f.session.romList.Count(), 4) << "the files are still there, so are their rows";
    EXPECT_EQ(f.host.statuses.back().rfind("0 duplicate rom(s) deleted in ", 0), 0u);
    EXPECT_TRUE(f.Logged("Deleting complete: 0 files deleted"));
    EXPECT_TRUE(
        f.Logged(" - failed to delete \"" + f.Path("copies/a.sms") + "\": File access denied"));
}

TEST(DeleteDuplicates, FileThatVanishedBeforehandIsAFailureAndItsRowStays)
{
    DeleteFixture f;
    f.session.options.deletePermanently = true;
    // Removed after the fixture listed it, so row 2 now names a file that does not exist.
    std::filesystem::remove(f.Path("copies/a.sms"));
    const OperationOutcome outcome = f.Delete();
    EXPECT_EQ(outcome.failures, 1) << "another program took it away: it was not deleted here";
    EXPECT_TRUE(f.Logged(" - failed to delete \"" + f.Path("copies/a.sms") +
                         "\": it was gone before it could be deleted"));
    EXPECT_EQ(f.Locations(),
              (std::vector<std::string>{f.Path("a.sms"), f.Path("b.sms"), f.Path("copies/a.sms")}));
    // Only copies/b.zip makes up this 1. The vanished file counts as a failure, not as a deletion,
    // although it is gone either way.
    EXPECT_EQ(f.host.statuses.back().rfind("1 duplicate rom(s) deleted in ", 0), 0u);
}

TEST(DeleteDuplicates, NeverDeletesTheFileAKeptRowNames)
{
    namespace fs = std::filesystem;
    // The list says "duplicate", but the path leads to the very file a kept row names; each case
    // returns that path.
    const struct {
        const char* what;
        std::function<std::string(DeleteFixture&)> makeSameFile;
    } cases[] = {
        {"the kept row is a link to the duplicate",
         [](DeleteFixture& f) {
             // a.sms becomes a symbolic link to its own duplicate. Deleting the duplicate would
             // leave the link dangling and lose the only bytes of the rom.
             fs::remove(f.Path("a.sms"));
             fs::create_symlink(f.Path("copies/a.sms"), f.Path("a.sms"));
             return f.Path("copies/a.sms");
         }},
        {"the duplicate is a hard link of the kept file",
         [](DeleteFixture& f) {
             // Both names now lead to one inode. Comparing the paths would not reveal that, and
             // comparing the contents would show a perfect copy.
             fs::remove(f.Path("copies/a.sms"));
             fs::create_hard_link(f.Path("a.sms"), f.Path("copies/a.sms"));
             return f.Path("copies/a.sms");
         }},
        {"the duplicate lies in a link to the kept file's folder",
         [](DeleteFixture& f) {
             // The link leads back to the fixture's own folder, so again/b.sms is b.sms itself,
             // and deleting it by that path would remove the kept file. AddRow lists the path as a
             // fifth row.
             fs::create_directory_symlink(f.folder.Path(), f.Path("again"));
             f.AddRow(f.Path("again/b.sms"), CrcOf("rom b"), "Beta", kKindDuplicate);
             return f.Path("again/b.sms");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFixture f;
        f.session.options.deletePermanently = true;
        const std::string same = c.makeSameFile(f);

        const OperationOutcome outcome = f.Delete();

        EXPECT_EQ(outcome.failures, 1) << "not done, so not counted as done";
        EXPECT_TRUE(f.Exists(same));
        // Reading follows links, so in the first case this fails if the link's target was deleted.
        EXPECT_EQ(ReadBytes(f.Path("a.sms")), "rom a");
        EXPECT_EQ(ReadBytes(f.Path("b.sms")), "rom b");
        EXPECT_TRUE(f.RowOf(same).has_value()) << "its row stays";
        // The first two cases start with 4 rows and lose only copies/b.zip. The third starts with
        // 5 and loses both ordinary duplicates. Each ends at 3.
        EXPECT_EQ(f.session.romList.Count(), 3) << "the two kept rows and the one left";
        const auto& log = f.session.log.Lines();
        // Only the start of the line is compared, because the file named after it differs from
        // case to case.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&same](const std::string& line) {
            return line.rfind(" - not deleting \"" + same + "\": it is the same file as \"", 0) ==
                   0;
        }));
    }
}

TEST(DeleteDuplicates, AKeptCopyChangedOrGoneSinceTheScanKeepsItsDuplicates)
{
    struct Case {
        const char* what;
        std::function<void(DeleteFixture&)> change;
    };
    // "rom A" is as long as "rom a", five bytes, so the size alone cannot show the first change.
    // In both cases row 0 still describes a good copy that the disk no longer has.
    const Case cases[] = {
        {"changed in place, same size", [](DeleteFixture& f) { f.folder.Write("a.sms", "rom A"); }},
        {"gone", [](DeleteFixture& f) { std::filesystem::remove(f.Path("a.sms")); }},
    };
    for (const Case& c : cases) {
        DeleteFixture f;
        f.session.options.deletePermanently = true;
        c.change(f);
        const OperationOutcome outcome = f.Delete();
        EXPECT_EQ(outcome.failures, 1) << c.what;
        EXPECT_EQ(ReadBytes(f.Path("copies/a.sms")), "rom a") << c.what << ": the last good copy";
        EXPECT_FALSE(f.Exists(f.Path("copies/b.zip"))) << c.what << ": other roms go on";
        EXPECT_TRUE(f.Logged(" - not deleting \"" + f.Path("copies/a.sms") +
                             "\": the copy kept, \"" + f.Path("a.sms") +
                             "\", is gone or has changed since the scan"))
            << c.what;
        EXPECT_EQ(f.host.statuses.back().rfind("1 duplicate rom(s) deleted in ", 0), 0u) << c.what;
    }
}

TEST(DeleteDuplicates, DuplicatesKeptBecauseTheDiskChangedAreLoggedAndToldWithWhatToDo)
{
    DeleteFixture f;
    f.session.options.deletePermanently = true;
    // Both kept files are overwritten after they were listed, so neither duplicate has a good
    // original left and nothing may be deleted.
    f.folder.Write("a.sms", "rom A");
    f.folder.Write("b.sms", "rom B");

    const OperationOutcome outcome = f.Delete();

    EXPECT_EQ(outcome.failures, 2);
    EXPECT_EQ(f.session.romList.Count(), 4);
    EXPECT_EQ(f.host.statuses.back().rfind("0 duplicate rom(s) deleted in ", 0), 0u);
    const std::string changed = "\", is gone or has changed since the scan";
    EXPECT_EQ(f.session.log.Lines(),
              (std::vector<std::string>{"Deleting duplicates:",
                                        " - not deleting \"" + f.Path("copies/a.sms") +
                                            "\": the copy kept, \"" + f.Path("a.sms") + changed,
                                        " - not deleting \"" + f.Path("copies/b.zip") +
                                            "\": the copy kept, \"" + f.Path("b.sms") + changed,
                                        "Deleting complete: 0 files deleted"}))
        << "no line says a file is being deleted that stays";
    // The first box is the question, the second the report on what stayed. A run that deletes
    // everything shows only the first, as the permanent deletion test checks.
    ASSERT_EQ(f.host.boxes.size(), 2u);
    EXPECT_EQ(f.host.boxes[1].caption, "Warning");
    EXPECT_EQ(f.host.boxes[1].icon, Host::Icon::Warning);
    EXPECT_EQ(f.host.boxes[1].text,
              "2 duplicate rom(s) were not deleted:\r"
              "- 2 because the files have changed on the disk since the scan: the duplicate or "
              "the copy kept of it was changed, moved or deleted, or both now name one file.\r"
              "\rThe list no longer shows the files as they are. Press Clear, then Scan, and "
              "delete the duplicates the new list shows.");
}

TEST(DeleteDuplicates, DuplicatesTheSystemRefusedAreToldWithTheReason)
{
    DeleteFixture f;
    f.session.options.deletePermanently = true;
    ImmutableFlag stuck;
    REQUIRE_FAULT(stuck.Set(f.Path("copies/a.sms")), "the immutable flag");
    // A file missing beforehand is reported with the changes on the disk, not with the refusals.
    // With the immutable copies/a.sms this gives one duplicate under each reason, adding up to the
    // 2 in the heading.
    std::filesystem::remove(f.Path("copies/b.zip"));

    f.Delete();

    ASSERT_EQ(f.host.boxes.size(), 2u);
    EXPECT_EQ(f.host.boxes[1].text,
              "2 duplicate rom(s) were not deleted:\r"
              "- 1 because the files have changed on the disk since the scan: the duplicate or "
              "the copy kept of it was changed, moved or deleted, or both now name one file.\r"
              "- 1 because they could not be deleted (File access denied).\r"
              "\rThe list no longer shows the files as they are. Press Clear, then Scan, and "
              "delete the duplicates the new list shows.");
}

TEST(DeleteDuplicates, NoLeavesTheBusyStateAndChangesNothing)
{
    DeleteFixture f;
    f.host.answers = {Host::Answer::No};
    const OperationOutcome outcome = f.Delete();
    // The flag tells a refusal from a run that had nothing fail.
    EXPECT_FALSE(outcome.confirmed);
    EXPECT_TRUE(f.Exists(f.Path("copies/a.sms")));
    EXPECT_EQ(f.session.romList.Count(), 4);
    EXPECT_TRUE(f.session.log.Lines().empty());
    EXPECT_TRUE(f.host.statuses.empty());
    // The busy state is entered even when the answer is No, so that path has to leave it as well
    // and update the buttons once, just as a completed run does.
    ASSERT_EQ(f.host.busyStates.size(), 2u);
    EXPECT_TRUE(f.host.busyStates[1].idle);
    EXPECT_EQ(f.host.buttonUpdates, 1);
    EXPECT_EQ(f.host.asterisks, 0);
}

TEST(DeleteDuplicates, ADuplicateChangedWhileTheQuestionWasOpenStays)
{
    DeleteFixture f;
    f.session.options.deletePermanently = true;
    // Writes to the duplicate at the moment the host is asked to show a message box, which falls
    // after the listing and before the deletion. A check made only before the question would miss
    // it. "rom c" has the length of "rom a", so the size gives no hint.
    f.host.onCall = [&f](const std::string& call) {
        if (call.rfind("messageBox", 0) == 0) f.folder.Write("copies/a.sms", "rom c");
    };
    const OperationOutcome outcome = f.Delete();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(ReadBytes(f.Path("copies/a.sms")), "rom c") << "now the only copy of its rom";
    EXPECT_TRUE(f.Logged(" - not deleting \"" + f.Path("copies/a.sms") +
                         "\": it has changed since the scan"));
    EXPECT_FALSE(f.Exists(f.Path("copies/b.zip")));
    EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("a.sms"),
                                                   f.Path("b.sms"), f.Path("copies/a.sms")}))
        << "it is back under its name";
}

TEST(DeleteDuplicates, AZipGoesOnlyWhenEveryFileInItIsARomListedElsewhere)
{
    DeleteFixture f;
    f.session.options.deletePermanently = true;
    // "rom a" is listed, "rom e" nowhere: the zip is a duplicate of a.sms by its first rom only.
    f.AddRom("more/ae.zip", MakeZipBytes({{"a.sms", "rom a"}, {"e.sms", "rom e"}}), "Alpha",
             kKindDuplicate);
    // The row stands for the zip's first rom only, so it pairs with a.sms. That the zip also holds
    // "rom e" cannot be seen from the row's CRC; the zip's contents have to be checked.
    f.session.romList.Replace(4, [&] {
        RomRow row = f.session.romList.Row(4).ToRow();
        row.crc = CrcOf("rom a");
        return row;
    }());
    f.AddRom("more/ab.zip", MakeZipBytes({{"a.sms", "rom a"}, {"b.sms", "rom b"}}), "Alpha",
             kKindDuplicate);
    f.session.romList.Replace(5, [&] {
        RomRow row = f.session.romList.Row(5).ToRow();
        row.crc = CrcOf("rom a");
        return row;
    }());

    const OperationOutcome outcome = f.Delete();

    EXPECT_EQ(outcome.failures, 0) << "left by the rule the question told of, not a failure";
    EXPECT_TRUE(f.Exists(f.Path("more/ae.zip")));
    EXPECT_FALSE(f.Exists(f.Path("more/ab.zip"))) << "both of its roms are kept elsewhere";
    // The list has four duplicate rows, but ae.zip is left out of the count: copies/a.sms,
    // copies/b.zip and more/ab.zip make 3. The zip that stays gets its own note in the same
    // question, so the user knows before answering.
    EXPECT_EQ(
        f.host.boxes[0].text.rfind("Are you sure you want to delete all 3 duplicate rom(s)?", 0),
        0u);
    EXPECT_NE(f.host.boxes[0].text.find("\r- 1 duplicate zip file(s) holding a file found "
                                        "nowhere else in the list will be left.\r"),
              std::string::npos);
    EXPECT_TRUE(f.Logged(" - leaving \"" + f.Path("more/ae.zip") +
                         "\": it holds 1 of 2 file(s) found nowhere else in the list, so the zip "
                         "stays"));
    EXPECT_TRUE(f.RowOf(f.Path("more/ae.zip")).has_value());
}

TEST(DeleteDuplicates, ToTheTrashAKeptCopyGoneBringsTheDuplicateBackFromTheTrash)
{
    DeleteFixture f;
    const TempFolder data;
    const ScopedEnvironment home("XDG_DATA_HOME", data.Path());
    f.session.options.deletePermanently = false;
    // Without a.sms the duplicate holds the last copy of "rom a", so it must end up in its folder
    // even when deleting means moving to the Trash.
    std::filesystem::remove(f.Path("a.sms"));
    EXPECT_EQ(f.Delete().failures, 1);
    EXPECT_EQ(ReadBytes(f.Path("copies/a.sms")), "rom a");
    // Only b.zip may have a record. One left for a.sms would make the Trash list an entry whose
    // file is back in its folder.
    EXPECT_EQ(FilesUnder(data.Path() + "Trash/info"),
              std::vector<std::string>{data.Path() + "Trash/info/b.zip.trashinfo"})
        << "no record is left of the file put back";
}

// Rows that name two roms of one CRC as copies (a list made before their sizes or digests were
// compared): the deletion compares them on the disk, by size always and by SHA-1 under Verify.
TEST(DeleteDuplicates, ARomOfTheSameCrcButOtherBytesStays)
{
    // Builds contents that have a chosen CRC, so that different roms pair up as copies by CRC
    // alone. The seeds "first-rom" and "other-rom" both have nine characters and "short" has five,
    // which gives the cases of equal and of different size.
    const std::string rom = BytesWithCrc(0x5A5A5A5A, "first-rom");
    const struct {
        const char* what;
        std::string copy;
        bool verify;
        // True in the first case although the bytes differ: without Verify, an equal CRC and an
        // equal size are enough for a deletion. Only the SHA-1 under Verify tells such a pair
        // apart.
        bool deleted;
        // Part of the log line that gives the reason; looked up only in the cases where the copy
        // stays.
        const char* why;
    } cases[] = {
        {"same size, no Verify", BytesWithCrc(0x5A5A5A5A, "other-rom"), false, true, ""},
        {"other SHA-1 under Verify", BytesWithCrc(0x5A5A5A5A, "other-rom"), true, false,
         "their sizes or SHA-1s differ"},
        {"other size", BytesWithCrc(0x5A5A5A5A, "short"), false, false, "their sizes differ"},
        {"the same bytes under Verify", rom, true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the plain fixture, so that the list holds just this pair and a failure can
        // only come from it.
        OpsFixture f;
        f.host.answers = {Host::Answer::Yes};
        f.session.options.verifyWithSha1 = c.verify;
        // The kept row is of the unknown kind, so the comparison is shown to protect roms that are
        // not known good dumps too.
        f.AddRom("a.sms", rom, "Unknown rom", kKindUnknown);
        f.AddRom("copies/a.sms", c.copy, "Unknown rom", kKindDuplicate);
        const OperationOutcome outcome = DeleteDuplicates(f.session, f.host, false);
        EXPECT_EQ(f.Exists(f.Path("copies/a.sms")), !c.deleted);
        // A copy kept because its contents differ counts as a failure, unlike a zip left for
        // holding an unlisted file.
        EXPECT_EQ(outcome.failures, c.deleted ? 0 : 1);
        if (!c.deleted) {
            EXPECT_EQ(ReadBytes(f.Path("copies/a.sms")), c.copy);
            const auto& lines = f.session.log.Lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.find(c.why) != std::string::npos;
            }));
        }
    }
}
