/*
 * Runs RenameRoms over files on disk and checks that the rows, the files and the messages agree
 * afterwards. Each test adds roms with a file name, content and catalogue name, calls Rename on
 * the fixture, then compares the session's rows with the bytes found at the new paths. The log and
 * the host's recorded statuses, boxes and progress calls show how many passes ran and what was
 * counted. Rows and files have to change together, so most tests look at both.
 */
#include "ops/rename_roms.h"

#include <gtest/gtest.h>

#include "support/ops_fixture.h"
#include "text/path_text.h"

namespace {

struct RenameFixture : OpsFixture {
    // The question is answered with Yes in advance, so a test that wants a refusal must replace
    // answers before it calls Rename.
    RenameFixture() { host.answers = {Host::Answer::Yes}; }
    OperationOutcome Rename(bool selectedOnly = false)
    {
        return RenameRoms(session, host, selectedOnly);
    }
};

}  // namespace

TEST(RenameRoms, RenamesToTheCatalogueNameWithTheExtensionInLowerCase)
{
    RenameFixture f;
    // The three rows cover the extension rule. The first needs a new name, so ".SMS" becomes
    // ".sms". The second already equals its catalogue name plus its own ".SMS", so it stays as it
    // is, capitals included. The third takes its extension from the zip. That makes two renames
    // out of three rows.
    f.AddRom("wrong name.SMS", "rom a", "Alpha (World)", kKindGoodDump);
    f.AddRom("Beta (Europe).SMS", "rom b", "Beta (Europe)", kKindHack);
    f.AddRom("c.zip", "zip c", "Gamma", kKindTranslation);
    const OperationOutcome outcome = f.Rename();
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_EQ(f.Row(0).location, f.Path("Alpha (World).sms"));
    EXPECT_EQ(f.Row(0).filename, "Alpha (World).sms");
    EXPECT_EQ(ReadBytes(f.Path("Alpha (World).sms")), "rom a");
    EXPECT_EQ(f.Row(1).location, f.Path("Beta (Europe).SMS"))
        << "its own extension is used for the test";
    EXPECT_EQ(f.Row(2).location, f.Path("Gamma.zip")) << "a zipped rom renames its zip";
    EXPECT_EQ(f.Row(0).name, "Alpha (World)");
    EXPECT_EQ(f.host.statusTexts.front(), "Renaming roms... (pass 1)");
    ASSERT_FALSE(f.host.statuses.empty());
    // rfind with position 0 can only match at the very start, so this is a "starts with" test. The
    // rest of the status, after "renamed in ", is left unchecked.
    EXPECT_EQ(f.host.statuses.back().rfind("2 of 3 rom(s) renamed in ", 0), 0u)
        << f.host.statuses.back();
    EXPECT_TRUE(
        f.Logged(" - renaming \"" + f.Path("wrong name.SMS") + "\" to \"Alpha (World).sms\""));
    EXPECT_TRUE(f.Logged("Rename complete: 2 roms renamed"));
    EXPECT_EQ(f.host.buttonUpdates, 0) << "rename leaves the operation buttons alone";
    EXPECT_EQ(f.host.busyStates.size(), 0u) << "rename does not enter the busy state";
}

TEST(RenameRoms, DuplicatesAndUnknownRomsKeepTheirNamesEvenWhenSelected)
{
    RenameFixture f;
    // All three rows are selected, so selection cannot be why two of them are skipped; their kind
    // is. The skipped rows still count in the total, which gives "1 of 3".
    f.AddRom("a.sms", "rom a", "Alpha", kKindGoodDump, true);
    f.AddRom("copy.sms", "rom a", "Alpha", kKindDuplicate, true);
    f.AddRom("mystery.sms", "rom m", "Unknown rom", kKindUnknown, true);
    f.Rename(true);
    EXPECT_EQ(f.Row(0).filename, "Alpha.sms");
    EXPECT_EQ(f.Row(1).filename, "copy.sms");
    EXPECT_EQ(f.Row(2).filename, "mystery.sms");
    EXPECT_TRUE(f.Exists(f.Path("copy.sms")));
    EXPECT_TRUE(f.Exists(f.Path("mystery.sms")));
    EXPECT_EQ(f.host.statuses.back().rfind("1 of 3 rom(s) renamed", 0), 0u);
}

TEST(RenameRoms, ChainWhereARomTakesTheNameOfOneRenamedLaterNeedsASecondPass)
{
    RenameFixture f;
    // The order of the rows makes the chain. When the first row wants Alpha.sms, the second row's
    // file still holds it, so the first settles for Alpha_.sms. The second row then moves to
    // Beta.sms and frees the name, and pass 2 can drop the underscore.
    f.AddRom("x.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddRom("Alpha.sms", "rom b", "Beta", kKindGoodDump);
    f.Rename();
    EXPECT_EQ(f.Row(0).location, f.Path("Alpha.sms"));
    EXPECT_EQ(f.Row(1).location, f.Path("Beta.sms"));
    EXPECT_EQ(ReadBytes(f.Path("Alpha.sms")), "rom a");
    EXPECT_EQ(ReadBytes(f.Path("Beta.sms")), "rom b");
    EXPECT_FALSE(f.Exists(f.Path("Alpha_.sms")));
    const std::vector<std::string> expected = {
        "Renaming roms (pass 1):",
        " - renaming \"" + f.Path("x.sms") + "\" to \"Alpha_.sms\"",
        " - renaming \"" + f.Path("Alpha.sms") + "\" to \"Beta.sms\"",
        "Renaming roms (pass 2):",
        " - renaming \"" + f.Path("Alpha_.sms") + "\" to \"Alpha.sms\"",
        "Renaming roms (pass 3):",
        " - no renaming required",
        "Rename complete: 2 roms renamed",
    };
    // Comparing the whole log fixes the order of the steps and the end condition: passes repeat
    // until one of them renames nothing, here the third. Three renames were made, but the closing
    // line says 2 because the first rom's second move is not counted again.
    EXPECT_EQ(f.session.log.Lines(), expected);
    EXPECT_EQ(f.host.statuses.back().rfind("2 of 2 rom(s) renamed", 0), 0u) << "only pass 1 counts";
}

TEST(RenameRoms, UnrelatedFileHoldingTheNameIsNeverTouchedAndUnderscoresPile)
{
    RenameFixture f;
    // These two files are on disk but have no row, so no later pass will free their names. The
    // search therefore goes Alpha.sms, Alpha_.sms, Alpha__.sms and stops at the third, one
    // underscore being added for each name taken.
    f.folder.Write("Alpha.sms", "not listed");
    f.folder.Write("Alpha_.sms", "not listed either");
    f.AddRom("x.sms", "rom a", "Alpha", kKindGoodDump);
    f.Rename();
    EXPECT_EQ(f.Row(0).location, f.Path("Alpha__.sms"));
    EXPECT_EQ(ReadBytes(f.Path("Alpha.sms")), "not listed");
    EXPECT_EQ(ReadBytes(f.Path("Alpha_.sms")), "not listed either");
    EXPECT_EQ(ReadBytes(f.Path("Alpha__.sms")), "rom a");
    // Pass 2 finds the rom's own path as its free name: the rename onto itself adds nothing.
    EXPECT_TRUE(f.Logged("Renaming roms (pass 2):"));
    EXPECT_TRUE(f.Logged(" - no renaming required"));
    // A rename onto the rom's own path must not count as a change. If it did, each pass would ask
    // for another and the run would not end.
    EXPECT_FALSE(f.Logged("Renaming roms (pass 3):"));
    EXPECT_EQ(f.host.statuses.back().rfind("1 of 1 rom(s) renamed", 0), 0u);
}

TEST(RenameRoms, NothingToRenameTakesOnePass)
{
    RenameFixture f;
    f.AddRom("Alpha.sms", "rom a", "Alpha", kKindGoodDump);
    // The capital extension alone is no reason to rename, so both rows already fit and the first
    // pass is also the last.
    f.AddRom("Beta.SMS", "rom b", "Beta", kKindGoodDump);
    f.Rename();
    EXPECT_EQ(f.session.log.Lines(),
              (std::vector<std::string>{"Renaming roms (pass 1):", " - no renaming required",
                                        "Rename complete: 0 roms renamed"}));
    EXPECT_EQ(f.host.statuses.back().rfind("0 of 2 rom(s) renamed in ", 0), 0u);
}

TEST(RenameRoms, SelectedScopeAsksInFormAAndRunsTheBarOverTheSelectedRows)
{
    RenameFixture f;
    // Only i = 4 and i = 5 are selected. Placing them at the end of the list tells a position
    // among the selected rows apart from a row index.
    for (int i = 0; i < 6; ++i)
        f.AddRom("r" + std::to_string(i) + ".sms", "rom " + std::to_string(i),
                 "Rom " + std::to_string(i), kKindGoodDump, i >= 4);
    f.Rename(true);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text,
              "Are you sure you want to rename the 2 selected rom(s)?\r\rNotes:\r"
              "- If there's a filename collision then underscores will be added to the name.\r"
              "- Duplicates won't be renamed.\r"
              "- If the file does not need to be renamed then it won't be included in the number "
              "reported as renamed.");
    EXPECT_EQ(f.Row(0).filename, "r0.sms");
    EXPECT_EQ(f.Row(4).filename, "Rom 4.sms");
    EXPECT_EQ(f.Row(5).filename, "Rom 5.sms");
    // The range is the last position counted from zero: two selected rows give 1, where the whole
    // list of six would give 5. The positions then read 0, 1 for pass 1, 0, 1 for pass 2 and a
    // closing 0 that resets the bar.
    EXPECT_EQ(f.host.progressRanges, std::vector<int>{1});
    EXPECT_EQ(f.host.progressPositions, (std::vector<int>{0, 1, 0, 1, 0}))
        << "each pass walks the bar";
    EXPECT_EQ(f.host.statuses.back().rfind("2 of 2 rom(s) renamed", 0), 0u);
}

TEST(RenameRoms, NoChangesNothing)
{
    RenameFixture f;
    f.host.answers = {Host::Answer::No};
    f.AddRom("x.sms", "rom a", "Alpha", kKindGoodDump);
    // The rows are captured before the call so that they can be compared whole afterwards. A
    // refusal must come before the first log line, status text and rename.
    const auto before = RowsOf(f.session.romList);
    const OperationOutcome outcome = f.Rename();
    EXPECT_FALSE(outcome.confirmed);
    EXPECT_EQ(RowsOf(f.session.romList), before);
    EXPECT_TRUE(f.Exists(f.Path("x.sms")));
    EXPECT_TRUE(f.session.log.Lines().empty());
    EXPECT_TRUE(f.host.statuses.empty());
    EXPECT_TRUE(f.host.statusTexts.empty());
    EXPECT_EQ(f.host.asterisks, 0);
}

TEST(RenameRoms, CatalogueNameThatIsNoPlainFileNameFailsWithoutMovingTheRom)
{
    // The names come from a database file. Each would put the rom into another folder (the
    // subfolder "sub" and the parent are there to receive it), or names no file of its own.
    const struct {
        // Printed with each failed check, since all cases run through the same lines.
        const char* what;
        std::string name;
        std::string file;  // the rom's file in "roms/"
    } cases[] = {
        {"parent", "../Escaped", "x.sms"},
        {"subfolder", "sub/Inside", "x.sms"},
        {"other system's separator", "..\\Escaped", "x.sms"},
        {"dot dot on a file without extension", "..", "x"},
        {"dot", ".", "x"},
        {"empty", "", "x"},
        {"NUL ends the name early", std::string("\0Cut", 4), "x.sms"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps the files and log lines of one name out of the checks
        // for the next.
        RenameFixture f;
        std::filesystem::create_directories(f.Path("roms/sub"));
        f.AddRom("roms/" + c.file, "rom x", c.name, kKindGoodDump);
        // This row comes after the bad one, so its rename shows that a failure is counted and
        // passed over instead of ending the run.
        f.AddRom("roms/good.sms", "rom g", "Good", kKindGoodDump);
        const RomRow before = f.Row(0);

        const OperationOutcome outcome = f.Rename();

        EXPECT_EQ(outcome.failures, 1) << c.what;
        EXPECT_EQ(f.Row(0), before) << c.what;
        EXPECT_EQ(ReadBytes(f.Path("roms/" + c.file)), "rom x") << c.what;
        EXPECT_EQ(f.Row(1).location, f.Path("roms/Good.sms")) << c.what << ": the run goes on";
        // The full listing is what proves that nothing landed in the parent or in "sub": a stray
        // file would appear as an extra entry.
        EXPECT_EQ(f.Files(),
                  (std::vector<std::string>{f.Path("Test.romdata"), f.Path("roms/Good.sms"),
                                            f.Path("roms/" + c.file)}))
            << c.what;
        // Logged like any rename that fails; the log's text ends a name at a NUL.
        const std::string wanted = (c.name + ExtensionOf(c.file)).c_str();
        // In the NUL case wanted is empty, because c_str() ends at the first byte of "\0Cut.sms";
        // the other names pass through whole.
        EXPECT_TRUE(
            f.Logged(" - renaming \"" + f.Path("roms/" + c.file) + "\" to \"" + wanted + "\""))
            << c.what;
        EXPECT_EQ(f.host.statuses.back().rfind("1 of 2 rom(s) renamed in ", 0), 0u) << c.what;
    }
}
