#include <gtest/gtest.h>

#include "base/window_caption.h"
#include "ops/operation_prompt.h"
#include "ops/operation_run.h"
#include "support/ops_fixture.h"

TEST(OperationFrame, PromptNamesItsTargetsInBothForms)
{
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
    fixture.host.answers = {Host::Answer::Yes, Host::Answer::No};
    EXPECT_TRUE(run.Confirm("Sure?"));
    EXPECT_FALSE(run.Confirm("Sure?"));
    ASSERT_EQ(fixture.host.boxes.size(), 2u);
    EXPECT_EQ(fixture.host.boxes[0].caption, "Test - Romsift 0.8");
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
    run.ShowSummary(1, "%d rom(s) fixed in %s (%.2f per second)", 3);
    EXPECT_EQ(fixture.host.statuses.back(), "3 rom(s) fixed in 0.001s (3000.00 per second)");
}
