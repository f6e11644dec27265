/*
 * Checks what the operations on the rom list have in common around their own work: the question,
 * the summary line, the signal at the end, the handling of errors and the plan of changes. The
 * first four tests call OperationPrompt and OperationRun directly. The last two run whole
 * operations against a test host that answers the questions in turn, records what it is asked to
 * show and can throw from a chosen call. Files and rows are then compared with what they were
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <system_error>

#include "ops/delete_duplicates.h"
#include "ops/fix_roms.h"
#include "ops/operation_prompt.h"
#include "ops/operation_run.h"
#include "ops/remove_from_list.h"
#include "ops/rename_inside_zips.h"
#include "ops/rename_roms.h"
#include "romdb/rom_type.h"
#include "support/listed_rows.h"
#include "support/ops_fixture.h"
#include "support/package_version.h"
#include "support/zip_bytes.h"
#include "text/window_caption.h"

TEST(OperationFrame, PromptNamesItsTargetsInBothForms)
{
    // The form decides both the words and the place of the count: with 7 roms, form A gives "the 7
    // selected rom(s)" and form B "the selected 7 rom(s)". Lines in the question are parted by
    // "\r" alone.
    const struct {
        PromptForm form;
        bool selectedOnly;
        const char* targets;
    } cases[] = {
        {PromptForm::A, false, "all 7 of your"},
        {PromptForm::A, true, "the 7 selected"},
        {PromptForm::B, false, "all 7"},
        {PromptForm::B, true, "the selected 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OperationPrompt("rename ", c.form, c.selectedOnly, 7, " rom(s)", "- a note."),
                  std::string("Are you sure you want to rename ") + c.targets +
                      " rom(s)?\r\rNotes:\r- a note.");
}

TEST(OperationFrame, ConfirmationCarriesTheWindowCaption)
{
    OpsFixture fixture;
    OperationRun run(fixture.session, fixture.host);
    // The host gives these answers in order, one for each box, so the first Confirm gets Yes and
    // the second No.
    fixture.host.answers = {Host::Answer::Yes, Host::Answer::No};
    EXPECT_TRUE(run.Confirm("Sure?"));
    EXPECT_FALSE(run.Confirm("Sure?"));
    ASSERT_EQ(fixture.host.boxes.size(), 2u);
    // Compared with the text spelled out, which fixes the format, and then with WindowCaption,
    // which ties the box to the function that makes captions.
    EXPECT_EQ(fixture.host.boxes[0].caption, "Test - Romsift " + PackageVersion());
    EXPECT_EQ(fixture.host.boxes[0].caption, WindowCaption("Test"));
    EXPECT_EQ(fixture.host.boxes[0].icon, Host::Icon::Question);
    EXPECT_EQ(fixture.host.boxes[0].buttons, Host::Buttons::YesNo);
}

TEST(OperationFrame, SignalFollowsTheAfterOperationOptions)
{
    struct Case {
        bool beep, box;
        int asterisks;
        size_t boxes;
    };
    // Each option is on by itself once, which shows that the beep and the box do not depend on
    // each other.
    for (const Case c :
         {Case{true, false, 1, 0}, Case{false, true, 0, 1}, Case{false, false, 0, 0}}) {
        OpsFixture fixture;
        fixture.session.options.beepAfterOperations = c.beep;
        fixture.session.options.messageBoxAfterOperations = c.box;
        OperationRun run(fixture.session, fixture.host);
        run.Start();
        run.ShowSummary(run.ElapsedMs(), "%d rom(s) done in %s (%.2f per second)", 3);
        run.Signal("Fix operation complete:\r");
        EXPECT_EQ(fixture.host.asterisks, c.asterisks);
        ASSERT_EQ(fixture.host.boxes.size(), c.boxes);
        if (c.boxes) {
            // The box repeats the last status line after its heading, so ShowSummary has to come
            // before Signal.
            EXPECT_EQ(fixture.host.boxes[0].text,
                      "Fix operation complete:\r" + fixture.host.statuses.back());
            EXPECT_EQ(fixture.host.boxes[0].caption, "Information");
            EXPECT_EQ(fixture.host.boxes[0].icon, Host::Icon::Information);
        }
    }
}

TEST(OperationFrame, SummaryWithinOneMillisecondRatesTheCountPerMillisecond)
{
    OpsFixture fixture;
    OperationRun run(fixture.session, fixture.host);
    // The elapsed time is passed in, so no clock is involved: 3 roms in 1 ms is 3 / 0.001 =
    // 3000.00 per second.
    run.ShowSummary(1, "%d rom(s) fixed in %s (%.2f per second)", 3);
    EXPECT_EQ(fixture.host.statuses.back(), "3 rom(s) fixed in 0.001s (3000.00 per second)");
}

// Not only RomsiftError ends an operation: memory running out, or a thread that cannot start,
// must still leave the busy state, set the summary and say what happened.
TEST(OperationFrame, AnyErrorEndsTheWorkAfterTheEndingStepsAndIsShown)
{
    using Run = std::function<OperationOutcome(OpsFixture&)>;
    // This is the error std::thread gives when the system cannot start another thread. Its text
    // depends on the standard library, so the test compares with what() and not with a fixed
    // string.
    const std::system_error noThread(
        std::make_error_code(std::errc::resource_unavailable_try_again));
    const struct {
        const char* what;
        Run run;
        const char* failingCall;  // the host call that throws, "pumpEvents" for a pump
        bool outOfMemory;         // std::bad_alloc, else std::system_error
        const char* summary;      // how the summary line starts; empty for none
    } cases[] = {
        {"rename", [](OpsFixture& f) { return RenameRoms(f.session, f.host, false); },
         "statusText: Renaming roms... (pass 1)", true, "0 of 3 rom(s) renamed in "},
        {"delete duplicates",
         [](OpsFixture& f) { return DeleteDuplicates(f.session, f.host, false); },
         "statusText: Deleting duplicates...", false, "0 duplicate rom(s) deleted in "},
        {"fix", [](OpsFixture& f) { return FixRoms(f.session, f.host, false); }, "pumpEvents", true,
         "0 rom(s) fixed in "},
        {"remove from list", [](OpsFixture& f) { return RemoveFromList(f.session, f.host); },
         "progressRange: 2", false, ""},
        {"rename inside zips",
         [](OpsFixture& f) { return RenameInsideZips(f.session, f.host, false); }, "pumpEvents",
         false, "0 of 1 rom(s) renamed inside zip(s) in "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three rows, of which one is a zip: hence "0 of 3" in the summary of the rename and "0 of
        // 1" in that of the rename inside zips.
        OpsFixture f(RecordOf("rom a", 'O', "Alpha", "3"));
        f.AddRom("a.sms", "rom a", "Alpha", kKindOverdump, true);
        f.AddRom("copy.sms", "rom a", "Alpha", kKindDuplicate, true);
        f.AddRom("b.zip", MakeZipBytes({{"x.sms", "rom b"}}), "Beta", kKindGoodDump);
        f.host.answers = {Host::Answer::Yes, Host::Answer::Yes};
        // With the beep switched on, a count of 0 asterisks below can only come from the error and
        // not from the option.
        f.session.options.beepAfterOperations = true;
        const auto fail = [&c, &noThread] {
            if (c.outOfMemory) throw std::bad_alloc();
            throw noThread;
        };
        bool thrown = false;
        // Throws at the first matching call only. The steps that end an operation call the host
        // again, and a second throw there would break off the very steps under test. The flag is
        // set before the throw, so it also proves that the failing call was reached.
        const auto failOnce = [&](const std::string& call) {
            if (thrown || call != c.failingCall) return;
            thrown = true;
            fail();
        };
        f.host.onCall = failOnce;
        f.host.onPump = [&](int) { failOnce("pumpEvents"); };

        const OperationOutcome outcome = c.run(f);

        ASSERT_TRUE(thrown);
        const std::string message = c.outOfMemory ? "Out of memory" : noThread.what();
        EXPECT_EQ(outcome.error, message);
        ASSERT_FALSE(f.host.boxes.empty());
        EXPECT_EQ(f.host.boxes.back().text, message);
        EXPECT_EQ(f.host.boxes.back().caption, "Error!");
        // The last busy state is checked only where one was recorded, so an operation that sets
        // none passes here.
        if (!f.host.busyStates.empty()) {
            EXPECT_TRUE(f.host.busyStates.back().idle);
        }
        if (*c.summary) {
            ASSERT_FALSE(f.host.statuses.empty());
            // rfind from position 0 tests only whether the line starts with the text; the elapsed
            // time after it differs from run to run.
            EXPECT_EQ(f.host.statuses.back().rfind(c.summary, 0), 0u) << f.host.statuses.back();
        }
        EXPECT_EQ(f.host.asterisks, 0) << "no signal after an error";
        // Each failure comes before the first change to a file, so all files are still there under
        // their old names.
        EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("a.sms"),
                                                       f.Path("b.zip"), f.Path("copy.sms")}));
    }
}

// The plan a question shows is a dry run of the same operation on the same rows: asking for it
// changes no file, row, selection or log line, and it lists what the run then does.
TEST(OperationFrame, TheQuestionsPlanChangesNothingAndIsWhatTheRunDoes)
{
    const struct {
        const char* what;
        OperationFunction operation;
        bool selectedOnly;
    } cases[] = {
        {"rename, every row", RenameRoms, false},
        {"rename, the selected rows", RenameRoms, true},
        {"delete duplicates", DeleteDuplicates, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpsFixture f;
        // A deletion then stands in the plan with "delete" as its new path, and the file leaves
        // the folder, which the expected list below counts on.
        f.session.options.deletePermanently = true;
        f.AddRom("one.sms", "rom a", "Alpha", kKindGoodDump, true);
        f.AddRom("two.sms", "rom b", "Beta", kKindGoodDump);
        f.AddRom("copy/a.sms", "rom a", "Alpha", kKindDuplicate, true);
        const std::vector<std::string> files = f.Files();
        const std::vector<RomRow> rows = RowsOf(f.session.romList);
        f.host.seePlans = true;

        // The plan is worked out for the question, so answering No still records one while the
        // operation itself does nothing.
        f.host.answers = {Host::Answer::No};
        c.operation(f.session, f.host, c.selectedOnly);

        ASSERT_EQ(f.host.plans.size(), 1u);
        EXPECT_EQ(f.Files(), files);
        EXPECT_EQ(RowsOf(f.session.romList), rows) << "the selection too";
        EXPECT_TRUE(f.session.log.Lines().empty());
        // A copy, not a reference: the second run adds to the vector of plans, which can move its
        // elements.
        const ChangePlan asked = f.host.plans[0];
        EXPECT_TRUE(asked.error.empty());

        f.host.answers = {Host::Answer::Yes};
        c.operation(f.session, f.host, c.selectedOnly);
        std::vector<std::string> expected = files;
        // Applies the plan to the list of files by hand: the old path goes, and the new one is
        // added unless the change is a deletion. For the duplicates, copy/a.sms goes and nothing
        // is added.
        for (const PlannedChange& change : asked.changes) {
            std::erase(expected, change.path);
            if (change.newPath != "delete") expected.push_back(change.newPath);
        }
        std::sort(expected.begin(), expected.end());
        // With an empty plan the comparison of the files would hold even if the operation did
        // nothing.
        EXPECT_FALSE(asked.changes.empty());
        EXPECT_EQ(f.Files(), expected);
        EXPECT_EQ(f.host.plans.size(), 2u);
        EXPECT_EQ(f.host.plans[1], asked) << "the same plan the second time";
    }
}
