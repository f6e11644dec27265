/*
 * Checks the window that lists the file changes of a dry run and takes a Yes or No on them. The
 * first tests build it directly over a constant plan and read back the table, the counts and the
 * filter; the key test sends key events, so its windows are shown and made active first. The last
 * tests start from a whole main window: they scan three roms, open the Rename question, press its
 * Show changes button and answer the plan from inside the nested handlers. What the plan showed is
 * copied out there, and the checks on disk, rows and log follow once both dialogues are closed.
 */
#include "ui/change_plan_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "support/listed_rows.h"
#include "ui/change_plan_model.h"
#include "ui/qt_text.h"
#include "window_fixture.h"

namespace {

// Keyboard focus belongs to the active window, so the tests wait for activation before they send
// keys. The ASSERT leaves only this helper: on a failure the calling test is marked failed but
// goes on.
void ShowActive(QWidget& widget)
{
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
}

// Each change holds an action, a source and a target, and the string after the list is the error
// text of the run. The steps are sorted neither by path nor by action, so a test can tell the
// plan's own order from a sorted one.
const ChangePlan kPlan{{{"rename", "/roms/b.aaa", "/roms/B Game.aaa"},
                        {"mkdir", "/roms/Good", "/roms/Good"},
                        {"move", "/roms/a.aaa", "/roms/Good/a.aaa"},
                        {"rename", "/roms/c.aaa", "/roms/C Game.aaa"},
                        {"delete", "/roms/copy/a.aaa", "trash"}},
                       ""};

}  // namespace

TEST(ChangePlanWindow, ShowsEachChangeWithItsOutcomeAndTheCountsByAction)
{
    ChangePlanWindow plan(nullptr, "Romsift", kPlan, true);
    // The outcome leaves out what the source already says: a rename shows the bare new name, a
    // move its whole target path. The mkdir has the same source and target, so its outcome is
    // blank.
    EXPECT_EQ(TableTexts(plan), (std::vector<std::vector<std::string>>{
                                    {"rename", "/roms/b.aaa", "B Game.aaa"},
                                    {"mkdir", "/roms/Good", ""},
                                    {"move", "/roms/a.aaa", "/roms/Good/a.aaa"},
                                    {"rename", "/roms/c.aaa", "C Game.aaa"},
                                    {"delete", "/roms/copy/a.aaa", "to the trash"}}))
        << "in the order the changes are made";
    EXPECT_EQ(FromQt(plan.CountsLabel()->text()),
              "5 change(s): 1 delete, 1 mkdir, 1 move, 2 rename. Nothing has changed yet.");
    // The error label is looked up by object name and is not created at all for this plan, so null
    // is the wanted answer.
    EXPECT_EQ(plan.findChild<QLabel*>("PlanError"), nullptr);

    // After "/roms/" the files begin with b, G, a, c and "copy", so Good is the last one when case
    // is ignored and comes first in descending order. With case counted, the capital G would sort
    // before the small letters and end up at the bottom.
    plan.Table()->sortByColumn(ChangePlanModel::File, Qt::DescendingOrder);
    EXPECT_EQ(TableTexts(plan)[0][1], "/roms/Good") << "letter case aside";
    plan.Table()->sortByColumn(ChangePlanModel::Step, Qt::AscendingOrder);
    EXPECT_EQ(TableTexts(plan)[0][1], "/roms/b.aaa") << "back in the order of the plan";

    // Only the targets "B Game.aaa" and "C Game.aaa" contain the text, so two of the five rows
    // stay.
    plan.FilterField()->setText("GAME");
    EXPECT_EQ(TableTexts(plan).size(), 2u) << "by any text, in any letter case";
    EXPECT_EQ(FromQt(plan.ShownLabel()->text()), "2 of 5 shown");
    // No action, path or outcome of the plan contains a 1, so a row could match only through its
    // step number.
    plan.FilterField()->setText("1");
    EXPECT_TRUE(TableTexts(plan).empty()) << "the step numbers are not searched";
    plan.FilterField()->clear();
    EXPECT_EQ(TableTexts(plan).size(), 5u);
    // With nothing filtered out the label is blank and does not read "5 of 5 shown".
    EXPECT_TRUE(plan.ShownLabel()->text().isEmpty());
}

TEST(ChangePlanWindow, AnEmptyOrShortPlanSaysSo)
{
    ChangePlanWindow empty(nullptr, "Romsift", {}, true);
    EXPECT_EQ(FromQt(empty.CountsLabel()->text()), "No file will change.");
    // One change together with an error text makes a run that stopped early: the change is still
    // listed, and the label puts the cause after its colon.
    ChangePlanWindow cut(nullptr, "Romsift", {{kPlan.changes[0]}, "Disk full"}, true);
    ASSERT_NE(cut.findChild<QLabel*>("PlanError"), nullptr);
    EXPECT_EQ(FromQt(cut.findChild<QLabel*>("PlanError")->text()),
              "The dry run ended early, so the list may be short: Disk full");
}

// Each block builds a window of its own, because an answer hides the window and fixes its result.
// The last constructor argument chooses what Enter means: Yes for true, No for false.
TEST(ChangePlanWindow, KeysFindAnswerNoAndAnswerTheDefault)
{
    {
        ChangePlanWindow plan(nullptr, "Romsift", kPlan, true);
        ShowActive(plan);
        QTest::keyClick(&plan, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(plan.FilterField()->hasFocus());
        QTest::keyClicks(plan.FilterField(), "move");
        // The first Enter only moves the focus from the filter to the table, and the second one,
        // sent to the table, gives the answer. If the first reached the default button, ending a
        // search would accept the plan.
        QTest::keyClick(plan.FilterField(), Qt::Key_Return);
        EXPECT_TRUE(plan.isVisible()) << "Enter in the filter answers nothing";
        EXPECT_TRUE(plan.Table()->hasFocus()) << "it goes to the list it filtered";
        // The typed "move" matches one action and no path, and the filter stays in force after the
        // focus has left its field.
        EXPECT_EQ(TableTexts(plan).size(), 1u);
        QTest::keyClick(plan.Table(), Qt::Key_Return);
        EXPECT_FALSE(plan.isVisible());
        EXPECT_EQ(plan.result(), QDialog::Accepted) << "Enter is Yes";
    }
    {
        ChangePlanWindow plan(nullptr, "Romsift", kPlan, true);
        ShowActive(plan);
        QTest::keyClick(plan.Table(), Qt::Key_Escape);
        EXPECT_FALSE(plan.isVisible());
        EXPECT_EQ(plan.result(), QDialog::Rejected) << "Esc is No";
    }
    {
        ChangePlanWindow plan(nullptr, "Romsift", kPlan, false);
        ShowActive(plan);
        QTest::keyClick(plan.Table(), Qt::Key_Return);
        EXPECT_EQ(plan.result(), QDialog::Rejected) << "a question that Enter answers No";
    }
}

namespace {

// Three roms under names not their own, and the real question of the Rename button.
class ShowChangesTest : public ::testing::Test, public WindowFixture {
protected:
    // The files must exist before the scan, and the scan must come before the Rename button has
    // rows to work on.
    void SetUp() override
    {
        Rom("one.aaa", kGoodCrc);
        Rom("two.aaa", kHackCrc);
        Rom("sub/three.bbb", kBiosCrc);
        Start();
        // The action is a toggle, so it is triggered only while it is off. A blind trigger could
        // switch it off and leave sub/three.bbb out of the scan.
        if (!Action(MainToolBars::Button::IncludeSubs)->isChecked())
            Action(MainToolBars::Button::IncludeSubs)->trigger();
        Scan();
        // Without a responder the question opens as a real QMessageBox, which the helper below
        // needs to find the button in it.
        window->WindowHost().SetMessageBoxResponder(nullptr);
    }

    // Presses Rename, then "Show changes..." in its question; `answer` acts on the plan.
    std::vector<std::vector<std::string>> RenameShowingTheChanges(
        std::function<void(ChangePlanWindow&)> answer)
    {
        // Both handlers write to these locals by reference, which works because trigger() comes
        // back only after the question and the plan are closed.
        std::vector<std::vector<std::string>> shown;
        bool asked = false;
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            asked = true;
            // If the button is absent the question is answered No, so the test fails on an empty
            // list and does not hang in a dialogue that nothing closes.
            auto* showChanges = box.findChild<QPushButton*>("ShowChangesButton");
            if (!showChanges) {
                box.button(QMessageBox::No)->click();
                return;
            }
            EXPECT_EQ(FromQt(showChanges->text()), "&Show changes...");
            // Queued before the click, since click() does not return while the plan is open. The
            // rows are copied before `answer` runs, because that call closes the window.
            WhenModal<ChangePlanWindow>([&](ChangePlanWindow& plan) {
                shown = TableTexts(plan);
                answer(plan);
            });
            showChanges->click();
        });
        ButtonOf("rename")->trigger();
        EXPECT_TRUE(asked);
        return shown;
    }
};

}  // namespace

TEST_F(ShowChangesTest, TheRenamesPlanListsEveryRenameAndNoChangesNothing)
{
    // Working out and showing a plan may touch neither the disk, the rows nor the log, so all
    // three are recorded first and compared after the plan is left with Esc.
    const std::vector<std::string> filesBefore = FilesUnder(roms.Path());
    const std::vector<RomRow> rowsBefore = RowsOf(window->AppSession().romList);
    const std::vector<std::string> logBefore = LogLines();

    const auto shown = RenameShowingTheChanges(
        [](ChangePlanWindow& plan) { QTest::keyClick(plan.Table(), Qt::Key_Escape); });

    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                         {"rename", RomFolder() + "one.aaa", "Good Game (Europe).aaa"},
                         {"rename", RomFolder() + "two.aaa", "Hacked Game (Hack).aaa"},
                         {"rename", RomFolder() + "sub/three.bbb", "[BIOS] Alpha (World).bbb"}}));
    EXPECT_EQ(FilesUnder(roms.Path()), filesBefore);
    EXPECT_EQ(RowsOf(window->AppSession().romList), rowsBefore);
    EXPECT_EQ(LogLines(), logBefore);
    EXPECT_TRUE(window->Idle());
}

TEST_F(ShowChangesTest, YesInThePlanMakesTheChangesItListed)
{
    const auto shown =
        RenameShowingTheChanges([](ChangePlanWindow& plan) { plan.YesButton()->click(); });

    // An ASSERT, because the loop below would check nothing and pass on an empty list.
    ASSERT_EQ(shown.size(), 3u);
    // The outcome is a bare name, so the new path is the source's folder plus that name:
    // sub/three.bbb must now exist as sub/[BIOS] Alpha (World).bbb.
    for (const auto& line : shown)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(line[1]).parent_path() / line[2]))
            << line[2];
    EXPECT_FALSE(std::filesystem::exists(roms.Path() + "one.aaa"));
    EXPECT_TRUE(StatusPanel().startsWith("3 of 3 rom(s) renamed in ")) << FromQt(StatusPanel());
}
