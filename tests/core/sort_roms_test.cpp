/*
 * Runs the sorting of roms into folders by kind against real files, with scripted answers in place
 * of the user's. A test adds roms, queues one answer for each question it expects and calls Sort;
 * it then compares the rows, the files on disk, the session's log and what the host recorded.
 * Answers must be queued in the order in which the kinds are asked about, not the order of the
 * rows. Chosen folders have to exist beforehand, since a missing one makes the run refuse to move
 * anything.
 */
#include "ops/sort_roms.h"

#include <gtest/gtest.h>

#include "support/fault_fs.h"
#include "support/ops_fixture.h"

namespace {

using Result = SortDialogue::Result;

struct SortFixture : OpsFixture {
    // With the signal switched on, a finished run leaves a count in host.asterisks. Otherwise the
    // tests that expect no signal after a cancel or a refusal would prove nothing.
    SortFixture() { session.options.beepAfterOperations = true; }

    OperationOutcome Sort(bool selectedOnly = false)
    {
        return SortRoms(session, host, selectedOnly);
    }
    // Queues the folder without creating it, so a test can also answer with one that does not
    // exist. Tests that want the move to work call Folder or write a file there first.
    void Answer(Result result, const std::string& relativeFolder)
    {
        host.sortAnswers.push_back({result, Path(relativeFolder)});
    }
    std::string Folder(const std::string& relative) const
    {
        std::filesystem::create_directories(Path(relative));
        return Path(relative);
    }
};

}  // namespace

TEST(SortRoms, AsksOnceForEachKindInScopeInTheFixedOrder)
{
    struct Case {
        std::vector<int> kinds;
        std::vector<bool> selected;  // empty: every row, from the tool bar
        std::vector<std::string> questions;
    };
    // The first case has two hacks but one question for them, with good dumps asked first although
    // they come second in the list. The second lists thirteen kinds in exactly the reverse of the
    // order of the questions, so row order cannot pass for the fixed order. In the third the good
    // dump is not selected, so its kind is not asked about.
    const std::vector<Case> cases = {
        {{kKindHack, kKindGoodDump, kKindHack}, {}, {"Good dumps", "Hacks"}},
        {{kKindUnknown, kKindDuplicate, kKindWrongExtension, kKindUnfixableBadDump,
          kKindFixableBadDump, kKindOverdump, kKindHeadFootered, kKindBios, kKindTranslation,
          kKindHeaderNameHack, kKindHack, kKindHomebrew, kKindGoodDump},
         {},
         {"Good dumps", "Homebrew/demos", "Hacks", "Header hacks", "Translations", "BIOSes",
          "Headered and footered roms", "Overdumps", "Fixable bad dumps", "Unfixable bad dumps",
          "Roms with the wrong extension", "Duplicates", "Unknown roms"}},
        {{kKindGoodDump, kKindTranslation, kKindDuplicate},
         {false, true, true},
         {"Translations", "Duplicates"}},
    };
    for (const Case& c : cases) {
        SortFixture f;
        // Each rom gets its own name and content, so in the shared folder no name is taken and the
        // expected paths need no underscores.
        for (size_t i = 0; i < c.kinds.size(); ++i)
            f.AddRom("r" + std::to_string(i) + ".sms", "rom " + std::to_string(i), "R", c.kinds[i],
                     !c.selected.empty() && c.selected[i]);
        for (size_t i = 0; i < c.questions.size(); ++i) f.Answer(Result::Ok, "out/");
        f.Folder("out/");

        // A case with a selection runs on the selected rows alone; an empty list means the whole
        // table.
        f.Sort(!c.selected.empty());

        EXPECT_EQ(f.host.sortQuestions, c.questions);
        EXPECT_EQ(f.host.sortDialoguesOpened, 1) << "one dialogue serves every question";
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            const bool moved = c.selected.empty() || c.selected[i];
            EXPECT_EQ(f.Row(static_cast<int>(i)).location,
                      f.Path((moved ? "out/r" : "r") + std::to_string(i) + ".sms"));
        }
        const int inScope =
            c.selected.empty()
                ? static_cast<int>(c.kinds.size())
                : static_cast<int>(std::count(c.selected.begin(), c.selected.end(), true));
        // The range ends at the last index, not at the count: three roms in scope give 2.
        EXPECT_EQ(f.host.progressRanges.back(), inScope - 1) << "rows style, over the scope";
        // rfind with position 0 tests for a prefix. The rest of the line holds the duration, which
        // differs from run to run.
        EXPECT_EQ(f.host.statuses.back().rfind(std::to_string(inScope) + " rom(s) sorted in ", 0),
                  0u)
            << f.host.statuses.back();
    }
}

// An automatic answer ends the questions, so header hacks and translations are never asked about
// although both are present. Its folder becomes the root for the whole run: good dumps go straight
// into it, the other kinds into subfolders, with header hacks nested inside Hacks.
TEST(SortRoms, AutomaticAtTheSecondQuestionLaysOutSubfoldersForEveryKindPresent)
{
    SortFixture f;
    f.AddRom("in/good.sms", "good", "Good", kKindGoodDump);
    f.AddRom("in/hack.sms", "hack", "Hack", kKindHack);
    f.AddRom("in/trans.sms", "trans", "Trans", kKindTranslation);
    f.AddRom("in/header.sms", "header", "Header", kKindHeaderNameHack);
    f.Folder("elsewhere/");
    // The root must exist before it is chosen; the subfolders below it are made by the run.
    f.Folder("Roms/");
    f.Answer(Result::Ok, "elsewhere");
    f.Answer(Result::Automatic, "Roms");

    const OperationOutcome outcome = f.Sort();

    EXPECT_TRUE(outcome.confirmed);
    EXPECT_EQ(f.host.sortQuestions, (std::vector<std::string>{"Good dumps", "Hacks"}));
    EXPECT_EQ(f.Row(0).location, f.Path("Roms/good.sms")) << "the first answer is replaced";
    EXPECT_EQ(f.Row(1).location, f.Path("Roms/Hacks/hack.sms"));
    EXPECT_EQ(f.Row(2).location, f.Path("Roms/Translations/trans.sms"));
    EXPECT_EQ(f.Row(3).location, f.Path("Roms/Hacks/Header & name hacks/header.sms"));
    EXPECT_EQ(f.Row(3).filename, "header.sms");
    EXPECT_EQ(ReadBytes(f.Path("Roms/Hacks/Header & name hacks/header.sms")), "header");
    EXPECT_FALSE(f.Exists(f.Path("in/good.sms")));
    // The folders are not created in the order of the questions: Translations comes before the
    // header hacks here. "elsewhere" does not appear, because the replaced answer leaves no trace
    // in the log.
    const std::vector<std::string> expected = {
        "Sorting roms:",
        " - getting target folders...",
        " - automatic",
        "   - creating (if necessary) folder " + f.Path("Roms/"),
        "   - creating (if necessary) folder " + f.Path("Roms/Hacks/"),
        "   - creating (if necessary) folder " + f.Path("Roms/Translations/"),
        "   - creating (if necessary) folder " + f.Path("Roms/Hacks/Header & name hacks/"),
        " - moving \"" + f.Path("in/good.sms") + "\" to \"" + f.Path("Roms/good.sms") + "\"",
        " - moving \"" + f.Path("in/hack.sms") + "\" to \"" + f.Path("Roms/Hacks/hack.sms") + "\"",
        " - moving \"" + f.Path("in/trans.sms") + "\" to \"" +
            f.Path("Roms/Translations/trans.sms") + "\"",
        " - moving \"" + f.Path("in/header.sms") + "\" to \"" +
            f.Path("Roms/Hacks/Header & name hacks/header.sms") + "\"",
        "Sorting complete",
    };
    EXPECT_EQ(f.session.log.Lines(), expected);
    EXPECT_EQ(f.host.statusTexts.front(), "Sorting roms...");
    EXPECT_EQ(f.host.asterisks, 1) << "the signal after the operation";
    EXPECT_EQ(f.host.sortDialoguesOpen, 0);
}

TEST(SortRoms, ARomAlreadyInItsFolderStaysButAFolderDifferingInCaseIsAnotherPlace)
{
    SortFixture f;
    f.AddRom("Roms/a.sms", "rom a", "A", kKindGoodDump);
    f.AddRom("roms/b.sms", "rom b", "B", kKindGoodDump);
    // The link and Roms are one folder under two paths. A plain comparison of the texts would take
    // a.sms for a rom that has to move, find its own name taken and rename it to a_.sms.
    std::filesystem::create_directory_symlink(f.Path("Roms"), f.Path("link"));
    f.Answer(Result::Ok, "link/");

    f.Sort();

    EXPECT_EQ(f.Row(0).location, f.Path("Roms/a.sms")) << "reached through a link, still home";
    EXPECT_TRUE(f.Exists(f.Path("Roms/a.sms")));
    EXPECT_FALSE(f.Exists(f.Path("Roms/a_.sms")));
    EXPECT_TRUE(f.Logged(" - no move necessary: \"" + f.Path("Roms/a.sms") + "\""));
    // "roms" and "Roms" are two folders on a file system that tells case apart, so b.sms does
    // move. Its row shows the path through the link, while the file itself lies in Roms.
    EXPECT_EQ(f.Row(1).location, f.Path("link/b.sms")) << "spelled as the folder was chosen";
    EXPECT_EQ(ReadBytes(f.Path("Roms/b.sms")), "rom b");
    EXPECT_EQ(f.host.statuses.back().rfind("2 rom(s) sorted in ", 0), 0u)
        << "a rom needing no move counts";
}

// For game.sms the run finds game.sms and game_.sms taken and settles on game__.sms. README has no
// extension, so the underscore goes at the end of the name. The new name must also reach the row
// and the log.
TEST(SortRoms, TakenNamesGetUnderscoresBeforeTheExtensionAndNothingIsReplaced)
{
    SortFixture f;
    f.AddRom("in/game.sms", "new game", "Game", kKindGoodDump);
    f.AddRom("in/README", "new readme", "Readme", kKindGoodDump);
    f.folder.Write("out/game.sms", "old 1");
    f.folder.Write("out/game_.sms", "old 2");
    f.folder.Write("out/README", "old 3");
    f.Answer(Result::Ok, "out");

    f.Sort();

    EXPECT_EQ(f.Row(0).location, f.Path("out/game__.sms"));
    EXPECT_EQ(f.Row(0).filename, "game__.sms");
    EXPECT_EQ(ReadBytes(f.Path("out/game__.sms")), "new game");
    EXPECT_EQ(f.Row(1).location, f.Path("out/README_"));
    EXPECT_EQ(ReadBytes(f.Path("out/game.sms")), "old 1");
    EXPECT_EQ(ReadBytes(f.Path("out/game_.sms")), "old 2");
    EXPECT_EQ(ReadBytes(f.Path("out/README")), "old 3");
    EXPECT_TRUE(f.Logged(" - moving \"" + f.Path("in/game.sms") + "\" to \"" +
                         f.Path("out/game__.sms") + "\""));
}

TEST(SortRoms, CancelAtAnyQuestionMovesNothingAndGivesNoSummaryOrSignal)
{
    // Three kinds give three questions, and the cancel comes at the first, second or third.
    // Folders already accepted before it must have no effect.
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        SortFixture f;
        f.AddRom("good.sms", "good", "Good", kKindGoodDump);
        f.AddRom("hack.sms", "hack", "Hack", kKindHack);
        f.AddRom("dupe.sms", "good", "Good", kKindDuplicate);
        f.Folder("out/");
        for (int i = 0; i < cancelAt; ++i) f.Answer(Result::Ok, "out/");
        f.Answer(Result::Cancel, "out/");

        const OperationOutcome outcome = f.Sort();

        EXPECT_FALSE(outcome.confirmed);
        EXPECT_EQ(f.host.sortQuestions.size(), static_cast<size_t>(cancelAt + 1));
        EXPECT_EQ(f.Files().size(), 4u) << "the three roms where they were, and the database";
        EXPECT_EQ(f.Row(0).location, f.Path("good.sms"));
        const std::vector<std::string> expected = {"Sorting roms:", " - getting target folders...",
                                                   " - cancelled", "Sorting complete"};
        EXPECT_EQ(f.session.log.Lines(), expected);
        EXPECT_TRUE(f.host.statuses.empty()) << "no summary";
        EXPECT_EQ(f.host.asterisks, 0) << "no signal";
        // The host is told twice, once at the start and once at the end. A cancelled run must
        // still finish as idle, or the window would stay busy.
        ASSERT_EQ(f.host.busyStates.size(), 2u);
        EXPECT_TRUE(f.host.busyStates.back().idle);
        EXPECT_EQ(f.host.buttonUpdates, 1);
    }
}

// The first answer is a valid folder and the second is missing, both as a plain choice and as an
// automatic root. The folders are checked before the first move, so the good dump stays put too
// although its own folder exists.
TEST(SortRoms, AFolderThatIsGoneWhenTakenIsRefusedAndNothingMoves)
{
    for (const Result result : {Result::Ok, Result::Automatic}) {
        SortFixture f;
        f.AddRom("good.sms", "good", "Good", kKindGoodDump);
        f.AddRom("hack.sms", "hack", "Hack", kKindHack);
        f.Folder("out/");
        f.Answer(Result::Ok, "out/");
        f.Answer(result, "gone/");

        const OperationOutcome outcome = f.Sort();

        EXPECT_EQ(outcome.error, "The destination folder " + f.Path("gone/") +
                                     " does not exist.\r"
                                     "No rom has been moved.");
        ASSERT_EQ(f.host.boxes.size(), 1u);
        EXPECT_EQ(f.host.boxes[0].caption, "Error!");
        EXPECT_EQ(f.Row(0).location, f.Path("good.sms")) << "also the kind already answered";
        // Automatic creates subfolders but must not create a missing root.
        EXPECT_FALSE(f.Exists(f.Path("gone")));
        EXPECT_TRUE(f.host.statuses.empty());
        EXPECT_EQ(f.host.asterisks, 0);
        EXPECT_EQ(f.session.log.Lines().back(), "Sorting complete");
    }
}

TEST(SortRoms, AFileThatCannotMoveKeepsItsRowAndIsNotCountedAsSorted)
{
    SortFixture f;
    f.AddRom("a.sms", "rom a", "A", kKindGoodDump);
    f.AddRom("stuck.sms", "stuck", "S", kKindGoodDump);
    // This rom follows the stuck one on purpose: its arrival shows that a failure does not end the
    // run.
    f.AddRom("c.sms", "rom c", "C", kKindGoodDump);
    f.Folder("out/");
    f.Answer(Result::Ok, "out/");
    ImmutableFlag flag;
    REQUIRE_FAULT(flag.Set(f.Path("stuck.sms")), "the immutable flag");

    const OperationOutcome outcome = f.Sort();

    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(f.Row(0).location, f.Path("out/a.sms"));
    EXPECT_EQ(f.Row(1).location, f.Path("stuck.sms"));
    EXPECT_EQ(f.Row(2).location, f.Path("out/c.sms")) << "the run goes on";
    EXPECT_FALSE(f.Exists(f.Path("out/stuck.sms")));
    EXPECT_TRUE(f.Logged("   - failed!"));
    EXPECT_TRUE(f.Logged(" - 1 rom(s) could not be moved"));
    // Three roms were in scope and one failed, so the summary counts two. The failure is reported
    // separately in the log and in a warning box.
    EXPECT_EQ(f.host.statuses.back().rfind("2 rom(s) sorted in ", 0), 0u);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text, "1 rom(s) could not be moved and stay where they were.");
    EXPECT_EQ(f.host.boxes[0].caption, "Warning");
}

// The destination is a file system of its own, so every move there is a copy, a check and a
// removal of the source.
TEST(SortRoms, AcrossFileSystemsTheRomArrivesWholeOrStaysWhereItWas)
{
    SortFixture f;
    f.Folder("usb/");
    SmallTmpfs usb;
    // The limit of 256 KiB lets the roms of 40 and 50 KiB in together, but the one of 300 KiB
    // cannot fit even on an empty disk.
    REQUIRE_FAULT(usb.Mount(f.Path("usb"), 256 * 1024), "a small tmpfs");
    const std::string small = OpsFixture::RomBytes(40 * 1024, 'a');
    const std::string big = OpsFixture::RomBytes(300 * 1024, 'b');
    const std::string last = OpsFixture::RomBytes(50 * 1024, 'c');
    f.AddRom("small.sms", small, "Small", kKindGoodDump);
    f.AddRom("big.sms", big, "Big", kKindGoodDump);
    f.AddRom("last.sms", last, "Last", kKindGoodDump);
    // A copy would normally carry the current time. Setting the source back 400 days makes it
    // visible whether the old time was carried over.
    std::filesystem::last_write_time(
        f.Path("small.sms"),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    // The time is read back from the file, so the comparison uses the value as the file system
    // stored it.
    const auto written = std::filesystem::last_write_time(f.Path("small.sms"));
    f.Answer(Result::Ok, "usb/");

    const OperationOutcome outcome = f.Sort();

    EXPECT_EQ(ReadBytes(f.Path("usb/small.sms")), small);
    EXPECT_EQ(std::filesystem::last_write_time(f.Path("usb/small.sms")), written);
    EXPECT_FALSE(f.Exists(f.Path("small.sms")));
    EXPECT_EQ(ReadBytes(f.Path("big.sms")), big) << "the disk filled: the source stays whole";
    EXPECT_EQ(f.Row(1).location, f.Path("big.sms"));
    EXPECT_EQ(ReadBytes(f.Path("usb/last.sms")), last) << "the room freed lets the next one in";
    // The 50 KiB rom would not fit if the failed copy still held its space, and the complete
    // listing shows that no piece of it remains.
    EXPECT_EQ(FilesUnder(f.Path("usb")),
              (std::vector<std::string>{f.Path("usb/last.sms"), f.Path("usb/small.sms")}))
        << "no partial copy is left, under the rom's name or a temporary one";
    EXPECT_EQ(f.Row(2).location, f.Path("usb/last.sms"));
    EXPECT_EQ(outcome.failures, 1);
}

TEST(SortRoms, EachQuestionPlansWithItsAnswerForTheRestAndTheRunIsTheLastPlan)
{
    SortFixture f;
    f.AddRom("good.sms", "good", "Good", kKindGoodDump);
    f.AddRom("hack.sms", "hack", "Hack", kKindHack);
    f.AddRom("other hack.sms", "other", "Other", kKindHack);
    f.Folder("good/");
    // This file takes the name hack.sms in the second folder, so the plan has to show the
    // underscore before a move is made.
    f.folder.Write("hacks/hack.sms", "taken");
    f.Answer(Result::Ok, "good/");
    f.Answer(Result::Ok, "hacks/");
    f.host.seePlans = true;

    f.Sort();

    const auto move = [&](const std::string& from, const std::string& to) {
        return PlannedChange{"move", f.Path(from), f.Path(to)};
    };
    ASSERT_EQ(f.host.plans.size(), 2u);
    // The second question has not been answered yet, so the plan assumes good/ for the hacks as
    // well. No name is taken there, and hack.sms keeps its own.
    const std::vector<PlannedChange> goodForAll = {move("good.sms", "good/good.sms"),
                                                   move("hack.sms", "good/hack.sms"),
                                                   move("other hack.sms", "good/other hack.sms")};
    EXPECT_EQ(f.host.plans[0], (ChangePlan{goodForAll, ""}))
        << "the first question's folder, taken for the hacks too";
    const std::vector<PlannedChange> asAnswered = {move("good.sms", "good/good.sms"),
                                                   move("hack.sms", "hacks/hack_.sms"),
                                                   move("other hack.sms", "hacks/other hack.sms")};
    EXPECT_EQ(f.host.plans[1], (ChangePlan{asAnswered, ""}));
    // The run must end where the last plan said, including the name hack_.sms, or the user would
    // have agreed to something else.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.Row(i).location, asAnswered[static_cast<size_t>(i)].newPath);
    const std::vector<std::string> files = {f.Path("good/good.sms"), f.Path("hacks/hack.sms"),
                                            f.Path("hacks/hack_.sms"),
                                            f.Path("hacks/other hack.sms")};
    std::vector<std::string> roms = f.Files();
    // The fixture's folder also holds the database, which is no rom and is left out of the
    // comparison.
    std::erase_if(roms, [](const std::string& file) { return !file.ends_with(".sms"); });
    EXPECT_EQ(roms, files) << "the plans moved nothing; the run moved as planned";
    // Three lines belong to the three real moves. If the two plans were logged as well, there
    // would be nine.
    EXPECT_EQ(std::count_if(f.session.log.Lines().begin(), f.session.log.Lines().end(),
                            [](const std::string& line) { return line.starts_with(" - moving"); }),
              3)
        << "the plans write nothing to the session's log";
}
