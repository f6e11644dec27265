/*
 * Drives the main window through its rename, delete, fix, zip, unzip and test operations and
 * checks disk, list, status line and message boxes together. Each fixture writes a database and
 * roms to temporary content, starts the window, sets options and then scans, because the scan is
 * what fills the rows the tests act on. A test queues replies in answers, triggers a button or
 * menu item, and reads the questions back from boxes. One test instead switches that scripted
 * responder off and handles real message boxes through a polling timer.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "support/database_text.h"
#include "support/listed_rows.h"
#include "support/package_version.h"
#include "ui/options_menu.h"
#include "ui/qt_text.h"
#include "ui/rom_list_model.h"
#include "ui/rom_list_view.h"
#include "window_fixture.h"
#include "zip/zip_view.h"

namespace {

using Button = MainToolBars::Button;

const std::string kGood = "good game bytes";
// The repaired text must stay the first 19 bytes of this one: the fix test expects big.aaa to
// shrink from this content to kRepaired, and the database lists both under "Big Game".
const std::string kOverdump = "overdumped rom body, then surplus";
const std::string kRepaired = "overdumped rom body";

// The scanned folder: a good dump under a name not its own, a copy of it in a subfolder, and an
// overdump that the database can repair. Deleting is permanent and no signal follows, unless a
// test says otherwise.
class OperationsWindowTest : public ::testing::Test, public WindowFixture {
protected:
    void SetUp() override
    {
        home.Write("Alpha.romdata", DatabaseText("Alpha", ".aaa.bbb",
                                                 RecordOf(kGood, ' ', "Good Game (Europe)") +
                                                     RecordOf(kOverdump, 'O', "Big Game", "13") +
                                                     RecordOf(kRepaired, ' ', "Big Game")));
        roms.Write("big.aaa", kOverdump);
        roms.Write("wrong name.aaa", kGood);
        roms.Write("sub/wrong name.aaa", kGood);
        Start();
        // Triggering flips an option and does not set it, so these two lines depend on the state
        // the window starts with. IncludeSubs is looked at first and flipped only when off.
        window->Options()->Switch(&Options::deletePermanently)->trigger();
        window->Options()->Switch(&Options::beepAfterOperations)->trigger();
        if (!Action(Button::IncludeSubs)->isChecked()) Action(Button::IncludeSubs)->trigger();
        // Scanning comes last: without subfolders included, the copy in sub would not be listed
        // and the tests would lose their duplicate.
        Scan();
    }

    // Gives one "path=contents" string per file, so comparing two results catches a file that was
    // added, removed, renamed or altered.
    std::vector<std::string> FilesOnDisk() const
    {
        std::vector<std::string> files = FilesUnder(roms.Path());
        // The right side is built in full before the append, so ReadBytes still gets the bare
        // path.
        for (std::string& file : files) file += "=" + ReadBytes(file);
        return files;
    }
    QAction* MenuItem(const char* name) const
    {
        return window->ListPane().ListViewPopupMenu()->findChild<QAction*>(name);
    }
    // Finds a row by its full location, given a name relative to the scanned folder such as
    // "sub/wrong name.aaa". Returns -1 when nothing matches, so check the result before using it
    // as an index. Rows move as operations run; look the row up again after each one.
    int RowOf(const std::string& filename) const
    {
        const std::vector<RomRow> rows = RowsOf(window->AppSession().romList);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].location == roms.Path() + filename) return static_cast<int>(i);
        return -1;
    }
    void SelectRow(int row)
    {
        // ClearAndSelect drops the earlier selection and Rows widens the single index to its whole
        // row, so exactly the given row ends up selected.
        window->ListPane().ListView1()->selectionModel()->select(
            window->ListPane().Model().index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Every column of every row, as the view shows them.
    std::vector<std::vector<std::string>> Shown() const
    {
        // The outer index is the column and the inner one the row, so the status of row 2 is at
        // [4][2].
        std::vector<std::vector<std::string>> shown;
        for (int column = 0; column < 5; ++column) shown.push_back(ColumnTexts(column));
        return shown;
    }
};

// Starts each operation in turn, answers No, and compares files, list, status and log with a
// snapshot taken beforehand. A cancelled operation must also leave the window idle with its
// buttons and view updates enabled.
TEST_F(OperationsWindowTest, NoChangesNothingFromAnyButtonOrMenuItem)
{
    ASSERT_EQ(window->ListPane().Model().rowCount(), 3);
    // The duplicate is the selected row, which decides the counts in the menu prompts below: 1 to
    // rename and 1 duplicate to delete, but 0 to fix and 0 to zip.
    SelectRow(RowOf("sub/wrong name.aaa"));
    struct Start {
        const char* what;
        std::function<void()> click;
        std::string prompt;
    };
    // Button prompts count over the whole list of three rows. Rename names all 3, while zip names
    // 2 because the duplicate is left out.
    const std::vector<Start> starts = {
        {"Rename button", [this] { ButtonOf("rename")->trigger(); },
         "Are you sure you want to rename all 3 of your rom(s)?"},
        {"Delete button", [this] { ButtonOf("delete-duplicates")->trigger(); },
         "Are you sure you want to delete all 1 duplicate rom(s)?"},
        {"Fix button", [this] { ButtonOf("fix")->trigger(); },
         "Are you sure you want to fix all 1 fixable rom(s)?"},
        {"Rename1", [this] { MenuItem("Rename1")->trigger(); },
         "Are you sure you want to rename the 1 selected rom(s)?"},
        {"Deleteduplicates1", [this] { MenuItem("Deleteduplicates1")->trigger(); },
         "Are you sure you want to delete the selected 1 duplicate rom(s)?"},
        {"Fixroms1", [this] { MenuItem("Fixroms1")->trigger(); },
         "Are you sure you want to fix the selected 0 fixable rom(s)?"},
        {"Zip button", [this] { ButtonOf("zip")->trigger(); },
         "Are you sure you want to zip all 2 unzipped rom(s)?"},
        {"Zip1", [this] { MenuItem("Zip1")->trigger(); },
         "Are you sure you want to zip the selected 0 unzipped rom(s)?"},
    };
    // One snapshot serves all the rounds, so a change made by an early operation would also show
    // up in the rounds after it.
    const auto files = FilesOnDisk();
    const auto shown = Shown();
    const QString status = StatusPanel();
    const auto log = LogLines();
    for (const Start& start : starts) {
        // Boxes pile up across operations, so they are emptied to let the size check below prove
        // that this start asked exactly one question.
        boxes.clear();
        answers = {Host::Answer::No};
        start.click();
        ASSERT_EQ(boxes.size(), 1u) << start.what;
        // rfind with position 0 can only match at the very start, which makes this a prefix test.
        // The wording of the notes after the heading is left open.
        EXPECT_EQ(boxes[0].text.rfind(start.prompt + "\r\rNotes:\r", 0), 0u)
            << start.what << ": " << boxes[0].text;
        EXPECT_EQ(boxes[0].caption, "Alpha - Romsift " + PackageVersion()) << start.what;
        EXPECT_EQ(boxes[0].icon, Host::Icon::Question);
        EXPECT_EQ(FilesOnDisk(), files) << start.what;
        EXPECT_EQ(Shown(), shown) << start.what;
        EXPECT_EQ(StatusPanel(), status) << start.what;
        EXPECT_EQ(LogLines(), log) << start.what;
        EXPECT_TRUE(window->Idle()) << start.what;
        EXPECT_TRUE(Action(Button::ScanButton)->isEnabled()) << start.what;
        EXPECT_TRUE(ButtonOf("delete-duplicates")->isEnabled()) << start.what;
        EXPECT_TRUE(window->ListPane().ListView1()->updatesEnabled()) << start.what;
    }
}

// The rename has finished by the time trigger() returns, so the results are checked directly after
// it.
TEST_F(OperationsWindowTest, RenameShowsTheNewNamesAndItsSummary)
{
    answers = {Host::Answer::Yes};
    ButtonOf("rename")->trigger();
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "Good Game (Europe).aaa"));
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "Big Game.aaa"));
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "sub/wrong name.aaa"))
        << "a duplicate keeps its name";
    const auto filenames = ColumnTexts(2);
    EXPECT_NE(std::find(filenames.begin(), filenames.end(), "Good Game (Europe).aaa"),
              filenames.end());
    // The question counts all 3 rows, but the duplicate is skipped, hence 2 of 3. Only the start
    // is compared, since the text after "in " is not fixed here.
    EXPECT_TRUE(StatusPanel().startsWith("2 of 3 rom(s) renamed in ")) << FromQt(StatusPanel());
    EXPECT_EQ(window->StatusText(), StatusPanel());
    EXPECT_TRUE(window->ListPane().ListView1()->updatesEnabled());
}

// Of the two files with identical content, the one in the subfolder counts as the duplicate and
// goes, while the one in the top folder stays. The list drops from 3 rows to 2 without another
// scan, and with no duplicate left the button is disabled.
TEST_F(OperationsWindowTest, DeleteTakesTheDuplicateAwayAndTheButtonGoesOff)
{
    answers = {Host::Answer::Yes};
    ButtonOf("delete-duplicates")->trigger();
    EXPECT_NE(boxes[0].text.find("- The files will be permanently deleted."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(roms.Path() + "sub/wrong name.aaa"));
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "wrong name.aaa"));
    EXPECT_EQ(window->ListPane().Model().rowCount(), 2);
    EXPECT_TRUE(StatusPanel().startsWith("1 duplicate rom(s) deleted in "))
        << FromQt(StatusPanel());
    EXPECT_FALSE(ButtonOf("delete-duplicates")->isEnabled());
    EXPECT_TRUE(Action(Button::ScanButton)->isEnabled());
}

TEST_F(OperationsWindowTest, FixRepairsAndTheSignalBoxCarriesTheSummary)
{
    // Turned on for this test alone; it is what makes the second box appear after the operation.
    window->Options()->Switch(&Options::messageBoxAfterOperations)->trigger();
    answers = {Host::Answer::Yes};
    ButtonOf("fix")->trigger();
    // The surplus after the first 19 bytes is gone and the file keeps its own name: fixing does
    // not rename.
    EXPECT_EQ(ReadBytes(roms.Path() + "big.aaa"), kRepaired);
    const int fixed = RowOf("big.aaa");
    // Must stop the test here, because a -1 cast to size_t would index far outside the column on
    // the next line.
    ASSERT_GE(fixed, 0);
    EXPECT_EQ(ColumnTexts(4)[static_cast<size_t>(fixed)], "Good dump");
    EXPECT_TRUE(StatusPanel().startsWith("1 rom(s) fixed in ")) << FromQt(StatusPanel());
    EXPECT_FALSE(ButtonOf("fix")->isEnabled());
    ASSERT_EQ(boxes.size(), 2u);
    // The box repeats the status line word for word after its heading, so both must come from the
    // same finished run.
    EXPECT_EQ(boxes[1].text, "Fix operation complete:\r" + FromQt(StatusPanel()));
    EXPECT_EQ(boxes[1].caption, "Information");
}

// Runs as one sequence in which each part needs the state left by the one before: zip two roms,
// decline four operations on the zips, test them, then unzip back to the start.
TEST_F(OperationsWindowTest, ZipTestAndUnzipFromTheButtonsAndNoToEachChangesNothing)
{
    answers = {Host::Answer::Yes};
    ButtonOf("zip")->trigger();
    EXPECT_TRUE(StatusPanel().startsWith("2 file(s) zipped in ")) << FromQt(StatusPanel());
    EXPECT_FALSE(std::filesystem::exists(roms.Path() + "big.aaa"));
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "big.zip"));
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "sub/wrong name.aaa")) << "a duplicate";
    EXPECT_GE(RowOf("wrong name.zip"), 0);
    EXPECT_FALSE(ButtonOf("zip")->isEnabled()) << "only the duplicate is left unzipped";
    ASSERT_TRUE(ButtonOf("unzip")->isEnabled());
    ASSERT_TRUE(ButtonOf("test")->isEnabled());

    // One zip is selected so that the menu prompts say 1 while the button prompts say all 2.
    SelectRow(RowOf("big.zip"));
    const std::vector<std::pair<QAction*, std::string>> starts = {
        {ButtonOf("unzip"), "Are you sure you want to unzip all 2 zipped rom(s)?"},
        {ButtonOf("test"), "Are you sure you want to test all 2 zipped rom(s)?"},
        {MenuItem("Unzip1"), "Are you sure you want to unzip the selected 1 zipped rom(s)?"},
        {MenuItem("Testzips1"), "Are you sure you want to test the selected 1 zipped rom(s)?"},
    };
    // Taken after zipping, this is the baseline both for the declined operations and for the zip
    // test, which may read the files but not change them.
    const auto files = FilesOnDisk();
    const auto shown = Shown();
    for (const auto& [start, prompt] : starts) {
        boxes.clear();
        answers = {Host::Answer::No};
        start->trigger();
        ASSERT_EQ(boxes.size(), 1u) << prompt;
        EXPECT_EQ(boxes[0].text.rfind(prompt + "\r\rNotes:\r", 0), 0u) << boxes[0].text;
        EXPECT_EQ(FilesOnDisk(), files) << prompt;
        EXPECT_EQ(Shown(), shown) << prompt;
    }

    answers = {Host::Answer::Yes};
    ButtonOf("test")->trigger();
    EXPECT_TRUE(StatusPanel().startsWith("2 zip(s) tested in ")) << FromQt(StatusPanel());
    EXPECT_EQ(FilesOnDisk(), files);

    answers = {Host::Answer::Yes};
    ButtonOf("unzip")->trigger();
    EXPECT_TRUE(StatusPanel().startsWith("2 rom(s) unzipped in ")) << FromQt(StatusPanel());
    // The overdump comes back with its surplus, so zipping and unzipping keep the bytes as they
    // were and repair nothing.
    EXPECT_EQ(ReadBytes(roms.Path() + "big.aaa"), kOverdump);
    EXPECT_FALSE(std::filesystem::exists(roms.Path() + "big.zip"));
    EXPECT_GE(RowOf("big.aaa"), 0);
    EXPECT_FALSE(ButtonOf("unzip")->isEnabled());
    EXPECT_TRUE(ButtonOf("zip")->isEnabled());
}

TEST_F(OperationsWindowTest, RemoveFromListPromotesTheCopyWithoutAsking)
{
    SelectRow(RowOf("wrong name.aaa"));
    // The menu is opened before the item is looked at, in the order a user would do it.
    window->ListPane().ListViewPopupMenuPopup();
    ASSERT_TRUE(MenuItem("Removefromlist1")->isEnabled());
    MenuItem("Removefromlist1")->trigger();
    EXPECT_TRUE(boxes.empty());
    // Only the row goes; the file stays on disk. The list falls from 3 rows to 2, and the
    // remaining copy turns from duplicate into "Good dump" at once, with no new scan.
    EXPECT_TRUE(std::filesystem::exists(roms.Path() + "wrong name.aaa"));
    const int copy = RowOf("sub/wrong name.aaa");
    ASSERT_GE(copy, 0);
    EXPECT_EQ(window->ListPane().Model().rowCount(), 2);
    EXPECT_EQ(ColumnTexts(4)[static_cast<size_t>(copy)], "Good dump");
    EXPECT_FALSE(ButtonOf("delete-duplicates")->isEnabled()) << "no duplicate is left";
    EXPECT_EQ(StatusPanel(), "Removing selected files from list...");
}

// A zipped good dump whose entry has a folder and a name not its own, and a plain rom.
class RenameInZipsWindowTest : public ::testing::Test, public WindowFixture {
protected:
    void SetUp() override
    {
        home.Write("Alpha.romdata", DatabaseText("Alpha", ".aaa.bbb",
                                                 RecordOf(kGood, ' ', "Good Game (Europe)") +
                                                     RecordOf("plain", ' ', "Plain Game")));
        // Write hands back the path of the file, kept so that the tests can reopen the zip. The
        // entry's upper-case extension and folder are deliberate: the rename test looks at what
        // becomes of both.
        zip = roms.Write("good.zip", MakeZipBytes({{"dir/old name.AAA", kGood}}));
        roms.Write("plain.aaa", "plain");
        Start();
        window->Options()->Switch(&Options::beepAfterOperations)->trigger();
        Scan();
    }

    std::string zip;
};

TEST_F(RenameInZipsWindowTest, ButtonAsksTwiceThenRenamesTheRomInsideTheZip)
{
    ASSERT_TRUE(ButtonOf("rename-in-zips")->isEnabled());
    // Two questions come up before anything is renamed, so two replies are queued.
    answers = {Host::Answer::Yes, Host::Answer::Yes};
    ButtonOf("rename-in-zips")->trigger();

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text.rfind("Are you sure you want to rename the roms inside all 1 of your "
                                  "zipped rom(s)?\r\rNotes:\r",
                                  0),
              0u);
    EXPECT_EQ(boxes[1].caption, "Are you sure?");
    // "dir/old name.AAA" becomes "Good Game (Europe).AAA": the name comes from the database, while
    // the extension keeps its upper case.
    EXPECT_EQ(ZipEntryName(zip, ".aaa.bbb"), "Good Game (Europe).AAA");
    EXPECT_TRUE(StatusPanel().startsWith("1 of 1 rom(s) renamed inside zip(s) in "))
        << FromQt(StatusPanel());
    EXPECT_TRUE(window->Idle());
    // Unlike fixing or deleting duplicates, this operation leaves its button enabled after it has
    // succeeded.
    EXPECT_TRUE(ButtonOf("rename-in-zips")->isEnabled());
    EXPECT_TRUE(Action(Button::ScanButton)->isEnabled());
}

// Acts on the window's real message boxes as they open, each with the next action, while it
// lives. A box after the last action is answered No, so that a wrong answer fails the test
// instead of leaving it waiting.
class BoxActions final {
public:
    using Action = std::function<void(QMessageBox&)>;

    // Must be created before the operation is triggered. A modal box holds up the caller while it
    // runs its own event loop, and the timer keeps firing inside that loop, which is how the box
    // gets answered.
    explicit BoxActions(std::vector<Action> actions) : m_actions(std::move(actions))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Ticks with no visible message box do nothing and use up no action.
            if (!box || !box->isVisible()) return;
            // Recorded before the box is answered, for unexpected boxes too, so the number of
            // captions shows how many boxes were handled. An action has to close its box;
            // otherwise the next tick records the same box again and spends the next action on it.
            captions.push_back(FromQt(box->windowTitle()));
            if (m_next < m_actions.size())
                m_actions[m_next++](*box);
            else
                box->button(QMessageBox::No)->click();
        });
        m_poll.start();
    }

    std::vector<std::string> captions;

private:
    std::vector<Action> m_actions;
    size_t m_next = 0;
    // Declared last and so destroyed first, which ends the polling before the members its callback
    // uses are gone.
    QTimer m_poll;
};

// Enter goes to the button that has the focus in the box, the default one, as a user's would.
void PressEnter(QMessageBox& box)
{
    // A box without a focus widget gets the key press itself.
    QWidget* focus = box.focusWidget();
    QTest::keyClick(focus ? focus : &box, Qt::Key_Return);
}

TEST_F(RenameInZipsWindowTest, EnterAnswersNoToEitherQuestion)
{
    // Without the responder the window opens real message boxes, which is the only way to see
    // which button Enter reaches.
    window->WindowHost().SetMessageBoxResponder(nullptr);
    const std::string before = ReadBytes(zip);
    const auto pressYes = [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); };
    // Here boxes is the number of questions expected: Enter at the first ends the operation after
    // 1, while Yes followed by Enter gets as far as 2.
    const struct {
        const char* what;
        std::vector<BoxActions::Action> actions;
        size_t boxes;
    } cases[] = {
        {"Enter at the first question", {PressEnter}, 1},
        {"Yes, then Enter at the second", {pressYes, PressEnter}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxActions answering(c.actions);

        // Returns only after every box has been closed, so the captions are complete when they are
        // counted.
        ButtonOf("rename-in-zips")->trigger();

        ASSERT_EQ(answering.captions.size(), c.boxes);
        // The last caption tells which question ended the run: the first box carries the window's
        // title, the second its own "Are you sure?".
        EXPECT_EQ(answering.captions.back(),
                  c.boxes == 1 ? FromQt(window->windowTitle()) : std::string("Are you sure?"));
        EXPECT_EQ(ReadBytes(zip), before);
        EXPECT_TRUE(window->Idle());
    }
}

// The item stays enabled even when the selection holds no zip. Triggering it then shows no box and
// leaves the zip in the folder, which is not selected, untouched.
TEST_F(RenameInZipsWindowTest, MenuItemOverAPlainRomIsOfferedAndAsksNothing)
{
    const std::vector<RomRow> rows = RowsOf(window->AppSession().romList);
    const auto plain =
        std::find_if(rows.begin(), rows.end(), [](const RomRow& row) { return !IsZipRow(row); });
    ASSERT_NE(plain, rows.end());
    // The distance from the start of the rows is the model row, as the list and the view share one
    // order.
    window->ListPane().ListView1()->selectionModel()->select(
        window->ListPane().Model().index(static_cast<int>(plain - rows.begin()), 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window->ListPane().ListViewPopupMenuPopup();
    QAction* item = window->ListPane().ListViewPopupMenu()->findChild<QAction*>("Renameinzips1");
    ASSERT_TRUE(item->isEnabled());
    const std::string before = ReadBytes(zip);
    item->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadBytes(zip), before);
}

}  // namespace

// Eight zips that each hold game.sms, the sixth damaged. Zips are tested a few ahead of the one
// the status line names, so the box names the zip, and its row is selected once the run ends.
class TestZipsWindowTest : public ::testing::Test, public WindowFixture {
protected:
    void SetUp() override
    {
        home.Write("Alpha.romdata",
                   DatabaseText("Alpha", ".sms", RecordOf(kGood, ' ', "Good Game (Europe)")));
        std::string damaged = MakeZipBytes({{"game.sms", kGood}});
        // Flips the lowest bit of the third content byte, turning "good" into "gond" while the
        // stored checksum stays as it was. This needs the entry's bytes to lie uncompressed in the
        // zip: if find failed, npos + 2 would wrap round to 1 and damage the header instead.
        damaged[damaged.find(kGood) + 2] ^= 1;
        for (int i = 0; i < 8; ++i)
            roms.Write("game" + std::to_string(i) + ".zip",
                       i == 5 ? damaged : MakeZipBytes({{"game.sms", kGood}}));
        Start();
        window->Options()->Switch(&Options::beepAfterOperations)->trigger();
        // Flipped only when logging is off, since the test below reads the error from the log.
        if (!window->AppSession().log.Logging())
            window->Options()->Switch(&Options::logActivities)->trigger();
        Scan();
    }
};

TEST_F(TestZipsWindowTest, TheDamagedZipIsNamedAndItsRowSelectedOnceTheRunEnds)
{
    ASSERT_EQ(window->ListPane().Model().rowCount(), 8);
    const std::string bad = roms.Path() + "game5.zip";
    const std::vector<RomRow> rows = RowsOf(window->AppSession().romList);
    // Pins the damaged zip to row 5, the number the selection checks at the end rely on.
    ASSERT_EQ(rows[5].location, bad);
    // Starts with another row selected, so that finding row 5 selected afterwards can only be the
    // work of the run.
    window->ListPane().ListView1()->selectionModel()->select(
        window->ListPane().Model().index(0, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    answers = {Host::Answer::Yes};

    ButtonOf("test")->trigger();

    // The first box is the question and the second the error. One bad zip does not stop the run:
    // the status line below still counts all 8 as tested.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "CRC error extracting game.sms from " + bad);
    EXPECT_NE(std::find(LogLines().begin(), LogLines().end(),
                        "Zip error - CRC error extracting \"game.sms\" from \"" + bad + "\""),
              LogLines().end());
    const QModelIndexList selected =
        window->ListPane().ListView1()->selectionModel()->selectedRows();
    // Exactly one row means the earlier selection of row 0 was replaced and not added to.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 5);
    EXPECT_EQ(window->ListPane().ListView1()->currentIndex().row(), 5);
    EXPECT_TRUE(StatusPanel().startsWith("8 zip(s) tested in ")) << FromQt(StatusPanel());
}
