/*
 * Runs a whole sort through the main window: files are written and scanned, the sort is started
 * from the tool bar or the list's menu, and the outcome is read from the disk, the list's rows,
 * the folder tree and the status text. The call that triggers the sort returns when the sort is
 * over, so whatever answers its questions has to be set up beforehand. AnswerQuestions does that
 * for the sort dialogue and WhenModal for windows opened from it, and these nest as the windows
 * do.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "support/temp_folder.h"
#include "ui/change_plan_window.h"
#include "ui/folder_tree.h"
#include "ui/folder_tree_view.h"
#include "ui/qt_text.h"
#include "ui/rom_list_model.h"
#include "ui/rom_list_view.h"
#include "ui/sort_dialogue_form.h"
#include "window_fixture.h"

namespace {

// A good dump and a hack, scanned; the sort dialogue is answered by the steps given.
class SortWindowTest : public ::testing::Test, public WindowFixture {
protected:
    // The files come first because the scan lists what it finds. Their contents have the CRCs that
    // the fixture's databases list as a good dump and a hack.
    void SetUp() override
    {
        Rom("good.aaa", kGoodCrc);
        Rom("hack.aaa", kHackCrc);
        Start();
        Scan();
    }

    // Rows' Locations in name order.
    std::vector<std::string> Locations() const
    {
        std::vector<std::string> locations = ColumnTexts(1);
        // The comparison is by byte, so capitals come before small letters: "Hacks/hack.aaa"
        // stands before "good.aaa", and the expected lists below are written in that order.
        std::sort(locations.begin(), locations.end());
        return locations;
    }
    // A name that is not listed gives the number of rows, one past the last valid row.
    int RowOf(const std::string& filename) const
    {
        const std::vector<std::string> filenames = ColumnTexts(2);
        return static_cast<int>(std::find(filenames.begin(), filenames.end(), filename) -
                                filenames.begin());
    }

    // Each step acts on the dialogue when it is next shown, as the user would.
    static void AnswerQuestions(std::vector<std::function<void(SortDialogueForm&)>> steps)
    {
        // The timer belongs to the application, as it has to outlive this call and fire inside the
        // event loop of the dialogue opened later.
        auto* poll = new QTimer(qApp);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, steps = std::move(steps)]() mutable {
            auto* dialogue = qobject_cast<SortDialogueForm*>(QApplication::activeModalWidget());
            // While a plan or message box lies over the dialogue, the active modal window is of
            // another type, the cast gives null and the step waits. A step that leaves the
            // dialogue open is followed by the next one on the same showing, so a step should end
            // its question.
            if (!dialogue || !dialogue->isVisible() || steps.empty()) return;
            // Copied, because the erase below would invalidate a reference into the vector.
            const auto step = steps.front();
            steps.erase(steps.begin());
            if (steps.empty()) {
                poll->stop();
                // The lambda now running belongs to a connection of this timer, so deletion is
                // left to the event loop, after the step has returned.
                poll->deleteLater();
            }
            step(*dialogue);
        });
        poll->start();
    }
};

}  // namespace

TEST_F(SortWindowTest, SortButtonAsksForEachKindAndMovesTheRomsWithTheirRows)
{
    std::filesystem::create_directories(roms.Path() + "Good");
    std::vector<std::string> asked;
    QPoint opened;
    // For the confirmation that Automatic asks before it goes ahead.
    answers = {Host::Answer::Yes};
    AnswerQuestions({
        [&](SortDialogueForm& dialogue) {
            asked.push_back(FromQt(dialogue.Label2()->text()));
            opened = dialogue.pos();
            EXPECT_EQ(dialogue.FolderTree1()->SelectedPath(), roms.Path())
                << "opened at the main window's folder";
            dialogue.Edit1()->setText(ToQt(roms.Path() + "Good"));
            // Two clicks, since the first OK just moves the tree to the folder typed and the
            // second accepts it.
            dialogue.Button1()->click();
            dialogue.Button1()->click();
        },
        [&](SortDialogueForm& dialogue) {
            asked.push_back(FromQt(dialogue.Label2()->text()));
            dialogue.FolderTree1()->OpenPath(roms.Path());
            dialogue.Button4()->click();
        },
    });

    QTreeWidgetItem* folder = window->Folders()->currentItem();
    // Expanded before the sort, so the node already has its children when the new folder is added
    // to it.
    window->Folders()->expandItem(folder);
    ButtonOf("sort")->trigger();

    EXPECT_EQ(asked, (std::vector<std::string>{"Good dumps", "Hacks"}));
    const QRect main = window->frameGeometry();
    // The dialogue is 473 wide; the tolerance of one pixel allows for halving an odd difference.
    EXPECT_NEAR(opened.x(), main.left() + (main.width() - 473) / 2, 1);
    EXPECT_EQ(Locations(),
              (std::vector<std::string>{roms.Path() + "Hacks/hack.aaa", roms.Path() + "good.aaa"}))
        << "Automatic replaced the folder chosen for good dumps";
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "Hacks/hack.aaa"));
    // Good, made by the test, and Hacks, made by Automatic.
    EXPECT_EQ(folder->childCount(), 2) << "the folder Automatic made shows in the tree";
    EXPECT_EQ(folder->child(1)->text(0), "Hacks");
    // The count includes good.aaa, although that file ends where it began.
    EXPECT_TRUE(StatusPanel().startsWith("2 rom(s) sorted in ")) << FromQt(StatusPanel());
    EXPECT_TRUE(window->Idle());
    EXPECT_TRUE(ButtonOf("sort")->isEnabled());
}

TEST_F(SortWindowTest, ListMenuSortsOnlyTheSelectedRowsAndCancelMovesNothing)
{
    // The row is looked up by name, so the test does not depend on the order of the list.
    window->ListPane().ListView1()->selectionModel()->select(
        window->ListPane().Model().index(RowOf("hack.aaa"), 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    std::vector<std::string> asked;
    AnswerQuestions({[&](SortDialogueForm& dialogue) {
        asked.push_back(FromQt(dialogue.Label2()->text()));
        dialogue.Button2()->click();
    }});

    window->ListPane().ListViewPopupMenu()->findChild<QAction*>("Sort1")->trigger();

    // With just the hack selected there is no question about good dumps.
    EXPECT_EQ(asked, std::vector<std::string>{"Hacks"});
    EXPECT_EQ(Locations(),
              (std::vector<std::string>{roms.Path() + "good.aaa", roms.Path() + "hack.aaa"}));
    EXPECT_TRUE(window->Idle());
}

TEST_F(SortWindowTest, ShowChangesPlansThisFolderForTheRestNoGoesBackAndYesMovesAsListed)
{
    std::filesystem::create_directories(roms.Path() + "Good");
    const std::vector<std::string> filesBefore = FilesUnder(roms.Path());
    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> shownBeforeNo, shownBeforeYes;
    // Shared by both steps, which differ in where the plan's rows are kept and in how the plan is
    // closed.
    const auto showChanges = [&](SortDialogueForm& dialogue, auto& shown, bool yes) {
        asked.push_back(FromQt(dialogue.Label2()->text()));
        dialogue.Edit1()->setText(ToQt(roms.Path() + "Good"));
        EXPECT_EQ(FromQt(dialogue.ShowChangesButton()->text()), "&Show changes...");
        // Set up before the click, because the click does not return until the plan is closed. For
        // the same reason the references captured here are still alive when it runs.
        WhenModal<ChangePlanWindow>([&, yes](ChangePlanWindow& plan) {
            shown = TableTexts(plan);
            EXPECT_EQ(FilesUnder(roms.Path()), filesBefore) << "nothing moves for the plan";
            if (yes)
                plan.YesButton()->click();
            else
                QTest::keyClick(plan.Table(), Qt::Key_Escape);
        });
        dialogue.ShowChangesButton()->click();
    };
    // Both steps meet the same question: the first declines the plan and is asked again, the
    // second accepts it.
    AnswerQuestions({
        [&](SortDialogueForm& dialogue) { showChanges(dialogue, shownBeforeNo, false); },
        [&](SortDialogueForm& dialogue) { showChanges(dialogue, shownBeforeYes, true); },
    });

    ButtonOf("sort")->trigger();

    // Good was merely typed, not confirmed with OK, and the hacks had not been asked about, yet
    // the plan sends both files there.
    const std::vector<std::vector<std::string>> everyMove = {
        {"move", roms.Path() + "good.aaa", roms.Path() + "Good/good.aaa"},
        {"move", roms.Path() + "hack.aaa", roms.Path() + "Good/hack.aaa"}};
    EXPECT_EQ(shownBeforeNo, everyMove) << "the hacks go where the good dumps do";
    EXPECT_EQ(shownBeforeYes, everyMove);
    EXPECT_EQ(asked, (std::vector<std::string>{"Good dumps", "Good dumps"}))
        << "No went back to the question; Yes answered the hacks' question too";
    EXPECT_EQ(Locations(), (std::vector<std::string>{roms.Path() + "Good/good.aaa",
                                                     roms.Path() + "Good/hack.aaa"}));
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "Good/hack.aaa"));
    EXPECT_TRUE(StatusPanel().startsWith("2 rom(s) sorted in ")) << FromQt(StatusPanel());
    EXPECT_TRUE(window->Idle());
}

TEST_F(SortWindowTest, AtTheLastQuestionThePlanHasEveryAnswerAndNoThenCancelMovesNothing)
{
    std::filesystem::create_directories(roms.Path() + "Good");
    std::filesystem::create_directories(roms.Path() + "Hacks");
    const std::vector<std::string> filesBefore = FilesUnder(roms.Path());
    const std::vector<std::string> locationsBefore = Locations();
    std::vector<std::vector<std::string>> shown;
    std::vector<std::string> asked;
    AnswerQuestions({
        [&](SortDialogueForm& dialogue) {
            dialogue.Edit1()->setText(ToQt(roms.Path() + "Good"));
            // The good dumps get their final answer here, but their move is held back until the
            // last question is settled. That is why Cancel in the third step leaves the files as
            // they were.
            dialogue.Button1()->click();
            dialogue.Button1()->click();
        },
        [&](SortDialogueForm& dialogue) {
            dialogue.Edit1()->setText(ToQt(roms.Path() + "Hacks"));
            WhenModal<ChangePlanWindow>([&](ChangePlanWindow& plan) {
                shown = TableTexts(plan);
                plan.NoButton()->click();
            });
            dialogue.ShowChangesButton()->click();
        },
        [&](SortDialogueForm& dialogue) {
            // Noted in this step alone, to show that after No the question about the hacks comes
            // back and not the first one.
            asked.push_back(FromQt(dialogue.Label2()->text()));
            dialogue.Button2()->click();
        },
    });

    ButtonOf("sort")->trigger();

    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                         {"move", roms.Path() + "good.aaa", roms.Path() + "Good/good.aaa"},
                         {"move", roms.Path() + "hack.aaa", roms.Path() + "Hacks/hack.aaa"}}));
    EXPECT_EQ(asked, std::vector<std::string>{"Hacks"}) << "No went back to the question";
    EXPECT_EQ(FilesUnder(roms.Path()), filesBefore);
    EXPECT_EQ(Locations(), locationsBefore);
    EXPECT_TRUE(window->Idle());
}

TEST_F(SortWindowTest, AutomaticsQuestionShowsItsLayoutAndYesThereLaysItOut)
{
    // With the fixture's responder removed, a real message box opens whose button can be pressed.
    window->WindowHost().SetMessageBoxResponder(nullptr);
    std::vector<std::vector<std::string>> shown;
    AnswerQuestions({[&](SortDialogueForm& dialogue) {
        dialogue.FolderTree1()->OpenPath(roms.Path());
        // Three windows lie over one another: dialogue, message box and plan. The waiter for each
        // inner one is set before the click that opens it, and the clicks return from the inside
        // out.
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(FromQt(box.windowTitle()), "Automatic rom sorting");
            EXPECT_EQ(box.icon(), QMessageBox::Information);
            auto* showChanges = box.findChild<QPushButton*>("ShowChangesButton");
            ASSERT_TRUE(showChanges);
            WhenModal<ChangePlanWindow>([&](ChangePlanWindow& plan) {
                shown = TableTexts(plan);
                EXPECT_FALSE(std::filesystem::exists(roms.Path() + "Hacks"));
                // Yes in the plan also answers the message box and the dialogue below it, so no
                // further click follows.
                plan.YesButton()->click();
            });
            showChanges->click();
        });
        dialogue.Button4()->click();
    }});

    ButtonOf("sort")->trigger();

    // The folder is listed before the move that needs it, and its row has no target. good.aaa is
    // absent because it already lies where Automatic would put it.
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                         {"mkdir", roms.Path() + "Hacks", ""},
                         {"move", roms.Path() + "hack.aaa", roms.Path() + "Hacks/hack.aaa"}}));
    EXPECT_EQ(Locations(),
              (std::vector<std::string>{roms.Path() + "Hacks/hack.aaa", roms.Path() + "good.aaa"}));
    EXPECT_TRUE(StatusPanel().startsWith("2 rom(s) sorted in ")) << FromQt(StatusPanel());
}
