/*
 * Tests the dialogue that asks for a folder to sort roms into, on real folders in a temporary
 * place. The tree and the edit field follow each other, and the typed path decides whether OK
 * (Button1) or Create (Button3) is enabled; Button2 cancels and Button4 is Automatic. Ask returns
 * only when the question is answered, so AskWhile queues the clicks beforehand. The test host
 * supplies the answers to message boxes and records each box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "support/temp_folder.h"
#include "support/test_host.h"
#include "ui/folder_tree_view.h"
#include "ui/qt_text.h"
#include "ui/sort_dialogue_form.h"

namespace {

// Folders Roms/{Hacks, Good} and a sort dialogue over a main window, opened at Roms.
class SortDialogueTest : public ::testing::Test {
protected:
    SortDialogueTest()
    {
        // The folders must exist before the dialogue is made, as it opens at Roms.
        std::filesystem::create_directories(Root() + "Roms/Hacks");
        std::filesystem::create_directories(Root() + "Roms/Good");
        m_main.setGeometry(100, 80, 801, 601);
        m_dialogue = std::make_unique<SortDialogueForm>(&m_main, m_host, Root() + "Roms/");
    }

    // Names are joined straight on, so the path has to end in a slash.
    std::string Root() const { return m_folder.Path(); }
    SortDialogueForm& Dialogue() { return *m_dialogue; }
    std::string Selected() const { return m_dialogue->FolderTree1()->SelectedPath(); }
    std::string Edit() const { return FromQt(m_dialogue->Edit1()->text()); }
    void Type(const std::string& text)
    {
        // Focus comes first, because the tree follows the text as typing only while the field has
        // the focus.
        Dialogue().Edit1()->setFocus();
        Dialogue().Edit1()->setText(ToQt(text));
    }
    // Shows the dialogue and gives it the keyboard focus, as it has when the user types.
    void ShowActive()
    {
        Dialogue().show();
        // A widget has the focus only in the active window, so showing the dialogue is not enough
        // for hasFocus().
        QApplication::setActiveWindow(m_dialogue.get());
        QApplication::processEvents();
    }
    // Runs the actions one after another while the dialogue is shown for a question.
    SortDialogue::Answer AskWhile(std::vector<std::function<void()>> actions)
    {
        // The timers fire once Ask runs its event loop, in the order they were queued. The
        // dialogue is their context, so none fires after it is destroyed.
        for (auto& action : actions) QTimer::singleShot(0, m_dialogue.get(), std::move(action));
        return Dialogue().Ask(0, "Good dumps");
    }

    TempFolder m_folder;
    QMainWindow m_main;
    TestHost m_host;
    // Declared last, so it is destroyed before the main window and the host it was given.
    std::unique_ptr<SortDialogueForm> m_dialogue;
};

}  // namespace

TEST_F(SortDialogueTest, OpensCentredOverTheMainWindowAtItsFolderWithOkReady)
{
    EXPECT_EQ(Dialogue().windowTitle(), "Sort roms");
    EXPECT_EQ(Dialogue().size(), QSize(473, 335));
    // This works out as (264, 213): 100 + 328 / 2 and 80 + 266 / 2.
    EXPECT_EQ(Dialogue().pos(), QPoint(100 + (801 - 473) / 2, 80 + (601 - 335) / 2));
    // The tree gives paths with a closing slash, the edit field shows them without.
    EXPECT_EQ(Selected(), Root() + "Roms/");
    EXPECT_EQ(Edit(), Root() + "Roms") << "the edit field follows the tree";
    EXPECT_TRUE(Dialogue().Button1()->isEnabled());
    EXPECT_EQ(Dialogue().Panel1()->height(), 73);
}

TEST_F(SortDialogueTest, OkAndCreateAreEnabledAndDefaultAsTheTypedPathSays)
{
    struct Case {
        std::string text;
        bool ok, create;
    };
    // A folder that exists enables OK, one that doesn't enables Create once the path has four
    // characters. The two are never enabled together.
    const std::vector<Case> cases = {
        {Root() + "Roms/Hacks", true, false},
        {Root() + "Roms/New", false, true},
        {"/ab", false, false} /* three characters are not enough to create */,
        {"/abc", false, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        Dialogue().Edit1()->setText(ToQt(c.text));
        EXPECT_EQ(Dialogue().Button1()->isEnabled(), c.ok) << c.text;
        // The default moves along with the enabled button, so that Enter presses the one that
        // applies.
        EXPECT_EQ(Dialogue().Button1()->isDefault(), c.ok) << c.text;
        EXPECT_EQ(Dialogue().Button3()->isEnabled(), c.create) << c.text;
        EXPECT_EQ(Dialogue().Button3()->isDefault(), c.create) << c.text;
    }
}

TEST_F(SortDialogueTest, TheTreeFollowsTypingAndTheEditFollowsTheTreeOtherwise)
{
    ShowActive();
    Type(Root() + "Roms/Hacks");
    ASSERT_TRUE(Dialogue().Edit1()->hasFocus());
    EXPECT_EQ(Selected(), Root() + "Roms/Hacks/");
    // No folder has this name, so the tree falls back to Roms, but that must not overwrite the
    // unfinished text.
    Type(Root() + "Roms/Goo");
    EXPECT_EQ(Selected(), Root() + "Roms/") << "a part typed opens the folder it lies in";
    EXPECT_EQ(Edit(), Root() + "Roms/Goo") << "what is typed stays while it is typed";

    // With the focus off the edit field, a move in the tree is written into it again.
    Dialogue().FolderTree1()->setFocus();
    Dialogue().FolderTree1()->OpenPath(Root() + "Roms/Good");
    EXPECT_EQ(Edit(), Root() + "Roms/Good");
}

TEST_F(SortDialogueTest, CreateMakesTheFolderAndShowsItsNodeWithoutMovingTheSelection)
{
    // Going down to Hacks and back gives the node of Roms its children, so the new folder has to
    // be fitted in among them.
    Dialogue().FolderTree1()->OpenPath(Root() + "Roms/Hacks");
    Dialogue().FolderTree1()->OpenPath(Root() + "Roms");
    // Two levels are missing here, and one click makes both.
    Dialogue().Edit1()->setText(ToQt(Root() + "Roms/Fresh/Deeper"));
    ASSERT_TRUE(Dialogue().Button3()->isEnabled());

    Dialogue().Button3()->click();

    EXPECT_TRUE(std::filesystem::is_directory(Root() + "Roms/Fresh/Deeper"));
    EXPECT_EQ(Selected(), Root() + "Roms/") << "a mouse click leaves the selection";
    QTreeWidgetItem* roms = Dialogue().FolderTree1()->currentItem();
    // Fresh, Good and Hacks.
    ASSERT_EQ(roms->childCount(), 3);
    EXPECT_EQ(roms->child(0)->text(0), "Fresh") << "in its sorted place";
    EXPECT_EQ(roms->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // The typed path now exists, so OK and Create change places.
    EXPECT_TRUE(Dialogue().Button1()->isEnabled());
    EXPECT_FALSE(Dialogue().Button3()->isEnabled());

    // Linux lets nobody make folders in /proc, so this fails whatever rights the test runs with.
    Dialogue().Edit1()->setText("/proc/romsift-cannot-be-made");
    Dialogue().Button3()->click();
    ASSERT_EQ(m_host.boxes.size(), 1u);
    EXPECT_EQ(m_host.boxes[0].text, "Cannot create folder /proc/romsift-cannot-be-made");
}

TEST_F(SortDialogueTest, OkOnAnotherFolderThanTheTreesJumpsThereAndNeedsASecondOk)
{
    std::string afterFirstOk;
    const SortDialogue::Answer answer = AskWhile({
        [&] {
            Dialogue().Edit1()->setText(ToQt(Root() + "Roms/Good/"));
            // The typed folder differs from the tree's, so this OK only moves the tree. The next
            // one finds both the same and answers.
            Dialogue().Button1()->click();
            afterFirstOk = Selected();
        },
        [&] {
            EXPECT_TRUE(Dialogue().isVisible()) << "the first OK keeps it open";
            Dialogue().Button1()->click();
        },
    });
    EXPECT_EQ(afterFirstOk, Root() + "Roms/Good/");
    EXPECT_EQ(answer.result, SortDialogue::Result::Ok);
    EXPECT_EQ(answer.folder, Root() + "Roms/Good/");
    EXPECT_FALSE(Dialogue().isVisible()) << "hidden between questions";
    EXPECT_EQ(Dialogue().Label2()->text(), "Good dumps");
}

TEST_F(SortDialogueTest, AutomaticAsksFirstAndCancelOrTheCloseBoxCancel)
{
    // No is used up by the first click, which leaves the question open, and Yes by the second,
    // which ends it.
    m_host.answers = {Host::Answer::No, Host::Answer::Yes};
    const SortDialogue::Answer automatic = AskWhile({
        [&] { Dialogue().Button4()->click(); },
        [&] { Dialogue().Button4()->click(); },
    });
    EXPECT_EQ(automatic.result, SortDialogue::Result::Automatic);
    EXPECT_EQ(automatic.folder, Root() + "Roms/");
    ASSERT_EQ(m_host.boxes.size(), 2u) << "No leaves the dialogue open";
    EXPECT_EQ(m_host.boxes[0].caption, "Automatic rom sorting");
    EXPECT_EQ(m_host.boxes[0].icon, Host::Icon::Information);
    EXPECT_EQ(m_host.boxes[0].text,
              "This will create suitably-named folders in the currently selected folder:\r" +
                  Root() +
                  "Roms\rand move the roms there. It will discard any folder "
                  "selections you've just made.\r\rDo you want to continue?");

    // The same dialogue is asked again after it has answered, so no result may linger from the
    // question before.
    EXPECT_EQ(AskWhile({[&] { Dialogue().Button2()->click(); }}).result,
              SortDialogue::Result::Cancel);
    EXPECT_EQ(AskWhile({[&] { Dialogue().close(); }}).result, SortDialogue::Result::Cancel);
}

TEST_F(SortDialogueTest, PanelKeepsItsButtonsAtTheRightEdgeWhenResized)
{
    // 600 is wider than the 473 it opens with, so the buttons have to move with the right edge
    // while the edit field grows. The tree gets the height the 73 of the panel leave, 327.
    Dialogue().resize(600, 400);
    Dialogue().show();
    QApplication::processEvents();
    ASSERT_EQ(Dialogue().Panel1()->width(), 600);
    EXPECT_EQ(Dialogue().Button1()->x(), 600 - 237);
    EXPECT_EQ(Dialogue().Button2()->x(), 600 - 157);
    EXPECT_EQ(Dialogue().Button3()->x(), 600 - 53);
    EXPECT_EQ(Dialogue().Button4()->x(), 600 - 77);
    EXPECT_EQ(Dialogue().Edit1()->width(), 600 - 58);
    EXPECT_EQ(Dialogue().FolderTree1()->height(), 400 - 73);
}
