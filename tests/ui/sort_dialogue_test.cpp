/*
 * Exercises the sort dialogue by itself, over a plain main window and real folders in a temporary
 * directory. The tests set the path field, the folder tree and the buttons against one another:
 * which of them follows which, when OK and Create are offered, and what Ask returns. Ask blocks
 * until the dialogue is answered, so a test queues its actions first and they run inside that
 * call. Message boxes go to the TestHost, which notes them in boxes and replies from answers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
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
    // The folders have to exist before the dialogue opens at Roms, since the tests expect that
    // folder selected from the start.
    SortDialogueTest()
    {
        std::filesystem::create_directories(Root() + "Roms/Hacks");
        std::filesystem::create_directories(Root() + "Roms/Good");
        m_main.setGeometry(100, 80, 801, 601);
        m_dialogue = std::make_unique<SortDialogueForm>(&m_main, m_host, Root() + "Roms/");
    }

    std::string Root() const { return m_folder.Path(); }
    SortDialogueForm& Dialogue() { return *m_dialogue; }
    std::string Selected() const { return m_dialogue->FolderTree1()->SelectedPath(); }
    std::string Edit() const { return FromQt(m_dialogue->Edit1()->text()); }
    // The focus is set before the text because the dialogue treats text changed under focus as
    // typing, which the tree follows.
    void Type(const std::string& text)
    {
        Dialogue().Edit1()->setFocus();
        Dialogue().Edit1()->setText(ToQt(text));
    }
    // Shows the dialogue and gives it the keyboard focus, as it has when the user types.
    void ShowActive()
    {
        Dialogue().show();
        // A child widget reports hasFocus only in an active window, so without this Type would not
        // count as typing.
        QApplication::setActiveWindow(m_dialogue.get());
        QApplication::processEvents();
    }
    // Runs the actions one after another while the dialogue is shown for a question.
    SortDialogue::Answer AskWhile(std::vector<std::function<void()>> actions)
    {
        // The timers are started before Ask because nothing after that call runs until it returns;
        // they fire from its event loop, in the order queued. An action that closes the dialogue
        // does not cancel those behind it.
        for (auto& action : actions) QTimer::singleShot(0, m_dialogue.get(), std::move(action));
        return Dialogue().Ask(0, "Good dumps", {});
    }

    TempFolder m_folder;
    QMainWindow m_main;
    TestHost m_host;
    // Built on m_main and m_host, hence declared after them, so that it is destroyed before them.
    std::unique_ptr<SortDialogueForm> m_dialogue;
};

}  // namespace

TEST_F(SortDialogueTest, OpensCentredOverTheMainWindowAtItsFolderWithOkReady)
{
    EXPECT_EQ(Dialogue().windowTitle(), "Sort roms");
    EXPECT_EQ(Dialogue().size(), QSize(473, 335));
    // This gives x = 100 + 328 / 2 = 264 and y = 80 + 266 / 2 = 213.
    EXPECT_EQ(Dialogue().pos(), QPoint(100 + (801 - 473) / 2, 80 + (601 - 335) / 2));
    EXPECT_EQ(Selected(), Root() + "Roms/");
    // The tree gives its path with a closing slash, the edit field shows it without one.
    EXPECT_EQ(Edit(), Root() + "Roms") << "the edit field follows the tree";
    EXPECT_TRUE(Dialogue().Button1()->isEnabled());
}

TEST_F(SortDialogueTest, OkAndCreateAreEnabledAndDefaultAsTheTypedPathSays)
{
    struct Case {
        std::string text;
        bool ok, create;
    };
    // No row enables both buttons: OK needs a folder that is there, Create a path that is not and
    // has at least four characters. "/abc" has four and names no folder, so it gets Create, while
    // "/ab" and the empty text get neither.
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
        // The default button is the one Enter presses, so it has to move along with the enabled
        // one.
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
    // "Goo" is the beginning of Good but not a folder, so the tree stops at Roms and does not
    // complete the name. The tree's move must not write back into the edit field, or the text
    // would change under the user's hands.
    Type(Root() + "Roms/Goo");
    EXPECT_EQ(Selected(), Root() + "Roms/") << "a part typed opens the folder it lies in";
    EXPECT_EQ(Edit(), Root() + "Roms/Goo") << "what is typed stays while it is typed";

    // With the focus off the edit field, a selection in the tree replaces its text again.
    Dialogue().FolderTree1()->setFocus();
    Dialogue().FolderTree1()->OpenPath(Root() + "Roms/Good");
    EXPECT_EQ(Edit(), Root() + "Roms/Good");
}

TEST_F(SortDialogueTest, CreateMakesTheFolderAndShowsItsNodeWithoutMovingTheSelection)
{
    // Opening Hacks first fills the Roms node with its children, so there is a list for the new
    // node to be sorted into.
    Dialogue().FolderTree1()->OpenPath(Root() + "Roms/Hacks");
    Dialogue().FolderTree1()->OpenPath(Root() + "Roms");
    // The dialogue is not shown in this test, so the edit field has no focus and the new text
    // leaves the tree's selection at Roms.
    Dialogue().Edit1()->setText(ToQt(Root() + "Roms/Fresh/Deeper"));
    ASSERT_TRUE(Dialogue().Button3()->isEnabled());

    Dialogue().Button3()->click();

    EXPECT_TRUE(std::filesystem::is_directory(Root() + "Roms/Fresh/Deeper"));
    EXPECT_EQ(Selected(), Root() + "Roms/") << "a mouse click leaves the selection";
    QTreeWidgetItem* roms = Dialogue().FolderTree1()->currentItem();
    // The children are Fresh, Good and Hacks. Deeper lies one level down and shows here just as
    // the expand indicator on Fresh.
    ASSERT_EQ(roms->childCount(), 3);
    EXPECT_EQ(roms->child(0)->text(0), "Fresh") << "in its sorted place";
    EXPECT_EQ(roms->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_TRUE(Dialogue().Button1()->isEnabled());
    EXPECT_FALSE(Dialogue().Button3()->isEnabled());

    // Making a directory under /proc fails even for root, so the error comes whatever rights the
    // tests run with. One box in total also shows that the first Create raised none.
    Dialogue().Edit1()->setText("/proc/romsift-cannot-be-made");
    Dialogue().Button3()->click();
    ASSERT_EQ(m_host.boxes.size(), 1u);
    EXPECT_EQ(m_host.boxes[0].text, "Cannot create folder /proc/romsift-cannot-be-made");
}

TEST_F(SortDialogueTest, OkOnAnotherFolderThanTheTreesJumpsThereAndNeedsASecondOk)
{
    // Taken within the action, because the state between the two OKs is gone once Ask returns.
    std::string afterFirstOk;
    const SortDialogue::Answer answer = AskWhile({
        [&] {
            Dialogue().Edit1()->setText(ToQt(Root() + "Roms/Good/"));
            // The path typed differs from the tree's folder, so this OK just selects Good in the
            // tree; the next one finds them equal and ends the question.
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
    // Taken in order: No for the first click on Automatic, which leaves the question open, and Yes
    // for the second, which ends it.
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
    // The lines are parted by \r, and the folder appears without its closing slash.
    EXPECT_EQ(m_host.boxes[0].text,
              "This will create suitably-named folders in the currently selected folder:\r" +
                  Root() +
                  "Roms\rand move the roms there. It will discard any folder "
                  "selections you've just made.\r\rDo you want to continue?");

    EXPECT_EQ(AskWhile({[&] { Dialogue().Button2()->click(); }}).result,
              SortDialogue::Result::Cancel);
    // Closing the window has to end Ask with an answer as well, the same one as the Cancel button.
    EXPECT_EQ(AskWhile({[&] { Dialogue().close(); }}).result, SortDialogue::Result::Cancel);
}

// The panel at the dialogue's size and larger, in its font and in one twice as large (as at
// twice the pixel density): nothing overlaps, nothing touches the edge, the answers stay right.
TEST_F(SortDialogueTest, PanelLaysItsControlsOutWithoutOverlapInAnyFontAndSize)
{
    QFont doubled = Dialogue().font();
    // A font sized in points reports a pixel size of -1, so in that case the point size is doubled
    // instead.
    if (doubled.pixelSize() > 0)
        doubled.setPixelSize(doubled.pixelSize() * 2);
    else
        doubled.setPointSizeF(doubled.pointSizeF() * 2);
    for (const QFont& font : {Dialogue().font(), doubled})
        for (const QSize size : {QSize(473, 335), QSize(700, 500)}) {
            Dialogue().setFont(font);
            Dialogue().resize(size);
            Dialogue().show();
            // Lets the layout run for the new font and size before any geometry is read.
            QApplication::processEvents();
            const QWidget* panel = Dialogue().Panel1();
            const std::vector<QWidget*> controls = {Dialogue().Edit1(),
                                                    Dialogue().Button1(),
                                                    Dialogue().Button2(),
                                                    Dialogue().Button3(),
                                                    Dialogue().Button4(),
                                                    Dialogue().Label2(),
                                                    Dialogue().ShowChangesButton()};
            // Uses the size the dialogue really has, which a minimum size can make larger than the
            // one asked for.
            const QString where = QString("%1 at %2x%3")
                                      .arg(font.toString())
                                      .arg(Dialogue().width())
                                      .arg(Dialogue().height());
            for (size_t a = 0; a < controls.size(); ++a) {
                const QRect rect = controls[a]->geometry();
                // A control's geometry is relative to its parent, so the comparison with the
                // panel's rectangle holds for controls placed directly on the panel. The margin is
                // two pixels on each side.
                EXPECT_TRUE(panel->rect().adjusted(2, 2, -2, -2).contains(rect))
                    << FromQt(where) << ": control " << a << " reaches the edge";
                // Starting at a + 1 tests each pair once: seven controls give 21 pairs.
                for (size_t b = a + 1; b < controls.size(); ++b)
                    EXPECT_FALSE(rect.intersects(controls[b]->geometry()))
                        << FromQt(where) << ": controls " << a << " and " << b << " overlap";
            }
            EXPECT_LT(Dialogue().Button1()->x(), Dialogue().Button2()->x());
            EXPECT_LT(Dialogue().Button2()->x(), Dialogue().Button4()->x());
            EXPECT_GE(Dialogue().Button4()->geometry().right(), panel->width() - 16)
                << FromQt(where) << ": the answers stand at the right";
            EXPECT_GE(Dialogue().Edit1()->width(), panel->width() / 2) << FromQt(where);
        }
}

// A name alone, typed and Created: the folder is made in the tree's selected folder (never in
// the process's working folder), and OK then takes it.
TEST_F(SortDialogueTest, ANameAloneIsAFolderOfTheSelectedOne)
{
    const QString before = QDir::currentPath();
    // The working folder is set to one other than the tree's selection, so a name resolved against
    // it would end up as Good/Fresh, which is ruled out below.
    QDir::setCurrent(ToQt(Root() + "Roms/Good"));
    const SortDialogue::Answer answer = AskWhile({
        [&] {
            Type("Fresh");
            EXPECT_EQ(Selected(), Root() + "Roms/") << "the tree stays where the name is";
            EXPECT_FALSE(Dialogue().Button1()->isEnabled());
            ASSERT_TRUE(Dialogue().Button3()->isEnabled());
            Dialogue().Button3()->click();
        },
        [&] {
            // After Create the field holds the full path instead of the bare name.
            EXPECT_EQ(Edit(), Root() + "Roms/Fresh");
            EXPECT_TRUE(Dialogue().Button1()->isEnabled());
            Dialogue().Button1()->click();
        },
        [&] {
            // A second OK where the first one only had the tree jump.
            if (Dialogue().isVisible()) Dialogue().Button1()->click();
        },
    });
    // Put back before the checks, as the working folder belongs to the whole process and later
    // tests share it.
    QDir::setCurrent(before);
    EXPECT_EQ(answer.result, SortDialogue::Result::Ok);
    EXPECT_EQ(answer.folder, Root() + "Roms/Fresh/");
    EXPECT_TRUE(std::filesystem::is_directory(Root() + "Roms/Fresh"));
    EXPECT_FALSE(std::filesystem::exists(Root() + "Roms/Good/Fresh"));

    // Typing the name of a folder that is there enables OK at once.
    Dialogue().FolderTree1()->OpenPath(Root() + "Roms");
    Type("Hacks");
    EXPECT_TRUE(Dialogue().Button1()->isEnabled());
    // With no folder selected a name alone names none: Create says so and makes nothing.
    Dialogue().FolderTree1()->setCurrentItem(nullptr);
    Type("Other");
    ASSERT_TRUE(Dialogue().Button3()->isEnabled());
    Dialogue().Button3()->click();
    // One box in all, so making Fresh earlier raised none.
    ASSERT_EQ(m_host.boxes.size(), 1u);
    EXPECT_EQ(m_host.boxes[0].caption, "Error!");
    EXPECT_EQ(m_host.boxes[0].text,
              "The folder Other is not a full path, and no folder is selected in the tree for it "
              "to be in.\rType a path that begins with /, or select a folder first.");
    EXPECT_FALSE(std::filesystem::exists(Root() + "Roms/Other"));
}
