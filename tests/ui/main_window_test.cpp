/*
 * Drives the whole main window through its actions, keys, column headers and dialogues, over
 * temporary folders for the roms and the settings. The usual order is to write files with Rom(),
 * call Start(), switch options, call Scan(), and then read the rows, the status text and the log.
 * Scan() comes back when the scan is over, so what happens meanwhile is observed or disturbed by a
 * handler queued with AtNextEvents(). Modal windows are answered the same way, by handlers queued
 * before the action that opens them. Message boxes are recorded in `boxes` and the operations that
 * were started in `operationsRun`.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>

#include "platform/platform.h"
#include "platform/text_lines.h"
#include "platform/time_text.h"
#include "reports/about_text.h"
#include "support/package_version.h"
#include "support/thread_priority.h"
#include "ui/desktop_font.h"
#include "ui/folder_tree.h"
#include "ui/options_menu.h"
#include "ui/qt_text.h"
#include "ui/results_window.h"
#include "ui/rom_list_model.h"
#include "ui/rom_list_view.h"
#include "window_fixture.h"

namespace {

using Button = MainToolBars::Button;

// Deriving from the window fixture puts its helpers within reach by their bare names. A test that
// needs several windows can still make separate WindowFixture objects.
class MainWindowTest : public ::testing::Test, public WindowFixture {};

TEST_F(MainWindowTest, StartsWithoutSettingsAtTheDefaultPlaceWithTheFirstFormat)
{
    // No settings file has been written, so the values below are the defaults.
    Start();
    EXPECT_EQ(window->size(), QSize(565, 330));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(100, 100));
    EXPECT_EQ(window->ToolBars().FormatComboBox()->currentText(), "Alpha");
    EXPECT_EQ(window->windowTitle(), ToQt("Alpha - Romsift " + PackageVersion()));
    EXPECT_EQ(window->AppSession().currentFormat.fileName, "Alpha.romdata");
    EXPECT_EQ(window->Splitter1()->sizes().value(0), 200);
    EXPECT_EQ(window->ListPane().ListView1()->header()->sectionSize(1), 20);
    // Column 3 has a width of 0 and is thus out of sight until something widens it.
    EXPECT_EQ(window->ListPane().ListView1()->header()->sectionSize(3), 0);
    EXPECT_FALSE(Action(Button::StopButton)->isEnabled());
    // The list can hold null entries, so each loop over it has to test the pointer first.
    for (QAction* button : window->ToolBars().OperationButtons())
        if (button) {
            EXPECT_FALSE(button->isEnabled()) << FromQt(button->objectName());
        }
    EXPECT_FALSE(Action(Button::ShowLogButton)->isEnabled());
    // The expected font goes through AvailableFont() as well, so the check also holds where
    // Verdana is not installed.
    EXPECT_EQ(window->font(), AvailableFont(QFont("Verdana", 8)));
    // Unset means that the list is in scan order and no header has been clicked.
    EXPECT_FALSE(window->AppSession().sortColumn);
    EXPECT_EQ(window->ListPane().ListView1()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(window->minimumSize(), QSize(300, 200));
}

TEST_F(MainWindowTest, WideColumnsStartScrolledToTheLeft)
{
    // These widths add up to 260 + 230 + 90 + 75 + 110 = 765 pixels, more than the default
    // window's 565, so there is something to scroll.
    home.Write("Romsift.ini",
               "[Settings]\r\nName column width=260\r\nLocation column width=230\r\nFilename "
               "column width=90\r\n"
               "CRC column width=75\r\nType column width=110\r\n");
    Start();
    EXPECT_EQ(window->ListPane().ListView1()->horizontalScrollBar()->value(), 0);
}

TEST_F(MainWindowTest, CommandLineFolderWinsOverTheSavedOneAndTwoArgumentsAreIgnored)
{
    // The folder has to exist, since opening a path stops at the nearest folder that does.
    std::filesystem::create_directories(roms.Path() + "Saved");
    home.Write("Romsift.ini", "[Settings]\r\nDirectory=" + roms.Path() + "Saved\r\n");
    Start({ToQt(roms.Path())});
    EXPECT_EQ(window->Folders()->SelectedPath(), roms.Path());
    // The first window is gone before the second starts on the same settings. It is destroyed and
    // not closed by the user, and the second start must still find Saved as the stored folder.
    window.reset();
    Start({ToQt(roms.Path()), ToQt(home.Path())});
    EXPECT_EQ(window->Folders()->SelectedPath(), roms.Path() + "Saved/");
}

TEST_F(MainWindowTest, ScanListsTheRowsAndShowsTheSummary)
{
    // Two files share the good CRC, so one becomes the good dump and the other its duplicate.
    // e.txt has a known CRC but an extension that is not scanned, so five files give four rows.
    Rom("a.aaa", kGoodCrc);
    Rom("b.bbb", kHackCrc);
    Rom("c.aaa", kGoodCrc);
    Rom("d.bbb", kUnknownCrc);
    Rom("e.txt", kBiosCrc);
    Start();
    // Watches the model during the scan and aborts at the first inconsistent signal or index, so
    // it must be attached before any row is added.
    QAbstractItemModelTester tester(&window->ListPane().Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    Scan();
    EXPECT_EQ(window->ListPane().Model().rowCount(), 4);
    std::vector<std::string> types = ColumnTexts(ColumnIndex(RomColumn::Type));
    // Sorted, because the order in which the rows arrived is not what is tested here.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"Duplicate", "Good dump", "Hack", "Unknown"}));
    // The summary contains measured times, so only its fixed parts are compared.
    EXPECT_TRUE(StatusPanel().startsWith("Scan complete in ")) << FromQt(StatusPanel());
    EXPECT_TRUE(StatusPanel().contains("; 4 rom(s) found (")) << FromQt(StatusPanel());
    EXPECT_TRUE(StatusPanel().endsWith(" (4 total).")) << FromQt(StatusPanel());
    EXPECT_EQ(window->StatusText(), StatusPanel());
    EXPECT_TRUE(window->Idle());
    EXPECT_TRUE(Action(Button::ScanButton)->isEnabled());
    EXPECT_FALSE(Action(Button::StopButton)->isEnabled());
    EXPECT_EQ(window->ProgressBar()->value(), 0);
    EXPECT_EQ(
        window->ListPane().ListView1()->model()->index(0, 0).data(Qt::DecorationRole).isValid(),
        true);
    // The same files again add nothing.
    Scan();
    EXPECT_TRUE(StatusPanel().contains("; 0 rom(s) found (")) << FromQt(StatusPanel());
}

TEST_F(MainWindowTest, AnIdleWindowShowsAnEmptyProgressBar)
{
    Rom("a.aaa", kGoodCrc);
    Start();
    Scan();
    // An idle bar needs both a real range and the lowest value: a range of (0, 0) would pass the
    // second check and still move without end.
    const QProgressBar* bar = window->ProgressBar();
    EXPECT_LT(bar->minimum(), bar->maximum()) << "a range of (0, 0) is an endless busy bar";
    EXPECT_EQ(bar->value(), bar->minimum());
}

TEST_F(MainWindowTest, WorkInBackgroundLowersOnlyTheWorkersSoSwitchingItOffTakesEffect)
{
    // Background work is a setting of the whole process and not of this window, so the guard is
    // made before anything changes it.
    const BackgroundWorkReset reset;
    // Each file gets a CRC of its own, so none is listed as the duplicate of another.
    for (int i = 0; i < 5; ++i)
        Rom("r" + std::to_string(i) + ".aaa", kUnknownCrc + static_cast<uint32_t>(i));
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    const int normal = ThreadNiceValue();
    QAction* background = Action(Button::WorkInBackgroundButton);
    background->trigger();
    EXPECT_TRUE(BackgroundWork());
    EXPECT_EQ(ThreadNiceValue(), normal)
        << "the window's thread keeps a priority an ordinary user could not get back";
    EXPECT_EQ(LogLines().back(), "Work in background set to True");
    EXPECT_EQ(background->toolTip(), "Work in background (on)\nAlt+B");
    // This scan runs with background work on, so the five rows also show that the lowered workers
    // finish.
    Scan();
    EXPECT_EQ(window->ListPane().Model().rowCount(), 5);
    background->trigger();
    EXPECT_FALSE(BackgroundWork());
    EXPECT_EQ(LogLines().back(), "Work in background set to False");
}

TEST_F(MainWindowTest, StopEndsTheScanBeforeTheNextFileAndTheSummaryStillShows)
{
    // Enough files that the scan is still under way when the queued handler runs.
    for (int i = 0; i < 20; ++i)
        Rom("r" + std::to_string(i) + ".aaa", kUnknownCrc + static_cast<uint32_t>(i));
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    bool busyWhenStopped = false;
    // Runs from inside Scan(), when the window next handles events. The flag is kept in a local,
    // so that it can be checked after the scan.
    AtNextEvents([&] {
        busyWhenStopped = Action(Button::StopButton)->isEnabled();
        Action(Button::StopButton)->trigger();
    });
    Scan();
    EXPECT_TRUE(busyWhenStopped);
    // How many rows arrive before the stop depends on timing, so any number below 20 will do.
    EXPECT_LT(window->ListPane().Model().rowCount(), 20);
    EXPECT_TRUE(StatusPanel().startsWith("Scan complete in ")) << FromQt(StatusPanel());
    EXPECT_NE(std::find(LogLines().begin(), LogLines().end(), "Operation stopped!"),
              LogLines().end());
    EXPECT_TRUE(window->Idle());
}

TEST_F(MainWindowTest, EscapeStopsAScanFromAnyControlOfTheWindow)
{
    for (int i = 0; i < 20; ++i)
        Rom("r" + std::to_string(i) + ".aaa", kUnknownCrc + static_cast<uint32_t>(i));
    Start();
    AtNextEvents([&] {
        // Only the release of the key is sent, to the list and with Ctrl held. That is enough to
        // stop the scan, so the window has to see the keys of the controls inside it.
        QTest::keyRelease(window->ListPane().ListView1(), Qt::Key_Escape, Qt::ControlModifier);
    });
    Scan();
    EXPECT_LT(window->ListPane().Model().rowCount(), 20);
}

TEST_F(MainWindowTest, ClosingDuringAScanIsRefusedAndTheScanGoesOn)
{
    for (int i = 0; i < 5; ++i)
        Rom("r" + std::to_string(i) + ".aaa", kUnknownCrc + static_cast<uint32_t>(i));
    Start();
    // Starts as true, so the test also fails if the handler never runs. close() gives false when
    // the window refuses the close event.
    bool closed = true;
    AtNextEvents([&] { closed = window->close(); });
    Scan();
    EXPECT_FALSE(closed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].text,
              "Romsift is still scanning.\rYou should click on the Stop button or press Esc before "
              "trying to close the program.");
    // All five rows are there: the refused close did not cut the scan short.
    EXPECT_EQ(window->ListPane().Model().rowCount(), 5);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, UpdateListOffShowsTheRowsOnlyWhenTheScanEnds)
{
    for (int i = 0; i < 20; ++i)
        Rom("r" + std::to_string(i) + ".aaa", kUnknownCrc + static_cast<uint32_t>(i));
    Start();
    // The option starts ticked, so a single trigger switches it off.
    window->Options()->Switch(&Options::updateWhileScanning)->trigger();
    // Both values begin as something the checks reject, so a handler that never ran cannot let the
    // test pass.
    int rowsSeenDuringScan = -1;
    bool repaintsDuringScan = true;
    AtNextEvents([&] {
        rowsSeenDuringScan = window->ListPane().Model().rowCount();
        repaintsDuringScan = window->ListPane().ListView1()->updatesEnabled();
    });
    Scan();
    // The rows are held back from the model itself, and the view's repainting is off as well; both
    // must be put right by the end of the scan.
    EXPECT_EQ(rowsSeenDuringScan, 0);
    EXPECT_FALSE(repaintsDuringScan);
    EXPECT_EQ(window->ListPane().Model().rowCount(), 20);
    EXPECT_TRUE(window->ListPane().ListView1()->updatesEnabled());
}

TEST_F(MainWindowTest, TheListRepaintsOnlyOnceEveryFreezeHasEnded)
{
    Start();
    // Switched off, this option makes the busy state freeze the list too, so two freezes can
    // overlap.
    window->Options()->Switch(&Options::updateDuringOperations)->trigger();
    // SetBusyState(false, ...) begins being busy and SetBusyState(true, ...) ends it. The freezes
    // held go 1, 2, 1 in the first block and 0 after it, then 1 for the busy state, 2 and back to
    // 1 around the inner one, and 0 at the end. Repainting may return only at 0; a plain on and
    // off switch would bring it back too early.
    RomListView& list = *window->ListPane().ListView1();
    {
        // An operation that shows its changes all at once, around the busy state.
        const ListFreeze operation(list);
        window->SetBusyState(false, false);
        window->SetBusyState(true, false);
        EXPECT_FALSE(list.updatesEnabled()) << "going idle leaves the operation's freeze alone";
    }
    EXPECT_TRUE(list.updatesEnabled());
    window->SetBusyState(false, false);
    {
        const ListFreeze inner(list);
    }
    EXPECT_FALSE(list.updatesEnabled()) << "an inner freeze leaves the busy state's alone";
    window->SetBusyState(true, false);
    EXPECT_TRUE(list.updatesEnabled());
}

TEST_F(MainWindowTest, HighlightAddedItemsSelectsEachNewRow)
{
    Rom("a.aaa", kGoodCrc);
    Rom("b.aaa", kHackCrc);
    Start();
    window->Options()->Switch(&Options::highlightAddedItems)->trigger();
    Scan();
    const QModelIndexList selected =
        window->ListPane().ListView1()->selectionModel()->selectedRows();
    // Each new row takes the selection over from the one before, so after two rows only the last,
    // row 1, is selected.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 1);
}

TEST_F(MainWindowTest, ColumnClicksSortForwardsThenBackwardsAndTypeByKind)
{
    Rom("a.aaa", kHackCrc);
    Rom("b.aaa", kGoodCrc);
    Rom("c.aaa", kUnknownCrc);
    Rom("d.aaa", kBiosCrc);
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    Scan();
    QHeaderView* header = window->ListPane().ListView1()->header();
    // Clicks the header with the mouse, 5 pixels into the section and at half its height, so the
    // header's own click handling is tested too.
    const auto click = [header](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Column 3 starts with a width of 0, so it is opened before the headers are clicked.
    header->resizeSection(3, 60);
    click(0);
    EXPECT_EQ(StatusPanel(), "Roms sorted forwards by Name");
    // The locale's order, in which punctuation comes before letters.
    EXPECT_EQ(ColumnTexts(0),
              (std::vector<std::string>{"[BIOS] Alpha (World)", "Good Game (Europe)",
                                        "Hacked Game (Hack)", "Unknown rom"}));
    // A second click on the same column turns the order round, while the first click on another
    // column starts forwards again.
    click(0);
    EXPECT_EQ(StatusPanel(), "Roms sorted backwards by Name");
    EXPECT_EQ(ColumnTexts(0).front(), "Unknown rom");
    click(4);
    EXPECT_EQ(StatusPanel(), "Roms sorted forwards by Type");
    // The order is that of the kinds and not of the words: by letter, BIOS would come before Good
    // dump.
    EXPECT_EQ(ColumnTexts(4), (std::vector<std::string>{"Good dump", "Hack", "BIOS", "Unknown"}));
    EXPECT_EQ(LogLines().back(), "Roms sorted forwards by Type");
    // A new scan leaves the list in scan order, and the next click sorts forwards again.
    Scan();
    // The scan must also forget which column was sorted. Otherwise the click below would count as
    // the second one on Type and sort backwards.
    EXPECT_FALSE(window->AppSession().sortColumn);
    click(4);
    EXPECT_EQ(StatusPanel(), "Roms sorted forwards by Type");
}

TEST_F(MainWindowTest, SortingKeepsTheSelectedRowsSelected)
{
    Rom("a.aaa", kHackCrc);
    Rom("b.aaa", kGoodCrc);
    Start();
    Scan();
    // The order of the rows after a scan is not relied on, so the hack is looked up by its type.
    const int hackRow = ColumnTexts(4)[0] == "Hack" ? 0 : 1;
    window->ListPane().ListView1()->selectionModel()->select(
        window->ListPane().Model().index(hackRow, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Sends the header's signal directly, as a click on the Type column would.
    emit window->ListPane().ListView1()->header()->sectionClicked(4);
    const QModelIndexList selected =
        window->ListPane().ListView1()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    // The selection has to follow the rom and not the row number. Sorted by type the good dump
    // comes first, so the hack must be selected at row 1 wherever it was before.
    EXPECT_EQ(selected[0].sibling(selected[0].row(), 4).data().toString(), "Hack");
}

// `make` writes the files into a fixture whose window has not started yet. `enabled` is the
// complete list for the case: a button that is not named must be disabled.
struct ButtonCase {
    const char* name;
    std::function<void(WindowFixture&)> make;
    std::vector<std::string> enabled;  // object names of the buttons
};

TEST_F(MainWindowTest, OperationButtonsFollowTheRowsListed)
{
    // Zips alone leave zipping, fixing and deleting off. A plain duplicate of a zipped good dump
    // adds Delete but not Zip, and a plain overdump brings Fix and Zip while the zip operations
    // stay off.
    const std::vector<ButtonCase> cases = {
        {"empty list after a scan", [](WindowFixture&) {}, {}},
        {"zips only",
         [](WindowFixture& f) {
             f.ZippedRom("a.zip", "a.aaa", kGoodCrc);
             f.ZippedRom("b.zip", "b.bbb", kHackCrc);
         },
         {"RenameButton", "MoveButton", "UnzipButton", "tbRenameInZips", "tbTestZips"}},
        {"zipped good dump and a plain duplicate",
         [](WindowFixture& f) {
             f.ZippedRom("a.zip", "a.aaa", kGoodCrc);
             f.Rom("b.aaa", kGoodCrc);
         },
         {"RenameButton", "MoveButton", "DeleteButton", "UnzipButton", "tbRenameInZips",
          "tbTestZips"}},
        {"plain overdump",
         [](WindowFixture& f) { f.Rom("a.aaa", kOverdumpCrc); },
         {"RenameButton", "MoveButton", "FixButton", "ZipButton"}},
    };
    for (const ButtonCase& c : cases) {
        // Each case has a fixture of its own, so the rows of one cannot enable a button in the
        // next. The window that the test itself inherits is not started.
        WindowFixture f;
        c.make(f);
        f.Start();
        f.SetEveryOperation();
        f.Scan();
        for (QAction* button : f.Window().ToolBars().OperationButtons()) {
            if (!button) continue;
            const std::string name = FromQt(button->objectName());
            const bool expected =
                std::find(c.enabled.begin(), c.enabled.end(), name) != c.enabled.end();
            EXPECT_EQ(button->isEnabled(), expected) << c.name << ": " << name;
        }
    }
}

TEST_F(MainWindowTest, ContextMenuFollowsTheSelectedRowsAndRunsOnThem)
{
    Rom("a.aaa", kGoodCrc);
    ZippedRom("b.zip", "b.aaa", kHackCrc);
    Rom("c.aaa", kGoodCrc);
    Start();
    SetEveryOperation();
    Scan();
    const std::vector<std::string> types = ColumnTexts(4);
    // a.aaa and c.aaa share a CRC, and the one listed as the good dump may be either, so its row
    // is found by type.
    const int plainGood =
        static_cast<int>(std::find(types.begin(), types.end(), "Good dump") - types.begin());
    window->ListPane().ListView1()->selectionModel()->select(
        window->ListPane().Model().index(plainGood, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The menu items are enabled or disabled for the selected rows when the menu opens, so it has
    // to be opened again after each change of selection before `enabled` is asked.
    window->ListPane().ListViewPopupMenuPopup();
    const auto enabled = [this](const char* name) {
        return window->ListPane().ListViewPopupMenu()->findChild<QAction*>(name)->isEnabled();
    };
    // A single plain good dump can be zipped, but there is nothing to unzip, test, fix or delete
    // as a duplicate. Renaming inside zips is offered all the same.
    EXPECT_TRUE(enabled("Zip1"));
    EXPECT_FALSE(enabled("Unzip1"));
    EXPECT_FALSE(enabled("Testzips1"));
    EXPECT_FALSE(enabled("Deleteduplicates1"));
    EXPECT_FALSE(enabled("Fixroms1"));
    EXPECT_TRUE(enabled("Renameinzips1"));
    EXPECT_TRUE(enabled("Rename1"));
    EXPECT_TRUE(enabled("Removefromlist1"));
    window->ListPane().ListViewPopupMenu()->findChild<QAction*>("Zip1")->trigger();
    ASSERT_EQ(operationsRun.size(), 1u);
    // The second value tells that the operation was asked to work on the selected rows.
    EXPECT_EQ(operationsRun[0], std::make_pair(std::string("zip"), true));
    // The selection lives in the view, and it must have reached the row list by the time an
    // operation runs on it.
    EXPECT_TRUE(window->AppSession().romList.Row(plainGood).selected);

    // Of three rows one was selected, so two are now: the zipped hack and the plain duplicate.
    // They are what enables Unzip and Delete duplicates below.
    window->ListPane().ListViewPopupMenu()->findChild<QAction*>("Invertselection1")->trigger();
    EXPECT_EQ(window->ListPane().ListView1()->selectionModel()->selectedRows().size(), 2);
    window->ListPane().ListViewPopupMenuPopup();
    EXPECT_TRUE(enabled("Unzip1"));
    EXPECT_TRUE(enabled("Deleteduplicates1"));
}

TEST_F(MainWindowTest, ContextMenuOpensOnlyWhenRowsAreSelected)
{
    Rom("a.aaa", kGoodCrc);
    Start();
    Scan();
    window->ListPane().ListView1()->clearSelection();
    // Emitted by hand with a screen position, as after a right click. With no row selected the
    // menu must stay closed.
    emit window->ListPane().ListView1()->rightButtonReleased(window->mapToGlobal(QPoint(300, 100)));
    EXPECT_FALSE(window->ListPane().ListViewPopupMenu()->isVisible());
    window->ListPane().ListView1()->selectAll();
    emit window->ListPane().ListView1()->rightButtonReleased(window->mapToGlobal(QPoint(300, 100)));
    EXPECT_TRUE(window->ListPane().ListViewPopupMenu()->isVisible());
    // An open popup would take the mouse and keys, so it is not left standing.
    window->ListPane().ListViewPopupMenu()->hide();
}

TEST_F(MainWindowTest, ClearEmptiesTheListAndDisablesTheOperations)
{
    Rom("a.aaa", kGoodCrc);
    Start();
    SetEveryOperation();
    Scan();
    ASSERT_TRUE(ButtonOf("rename")->isEnabled());
    Action(Button::ClearLists)->trigger();
    EXPECT_EQ(window->ListPane().Model().rowCount(), 0);
    EXPECT_FALSE(ButtonOf("rename")->isEnabled());
    // Clearing must forget the files as well as the rows. A file that still counted as listed
    // would add nothing, as a repeated scan of the same folder does.
    Scan();
    EXPECT_EQ(window->ListPane().Model().rowCount(), 1);
}

TEST_F(MainWindowTest, ChoosingAnotherFormatClearsTheListAndRetitlesTheWindow)
{
    Rom("a.aaa", kGoodCrc);
    // Gives Beta an icon row of its own, so choosing it also goes through a change of icons.
    home.Write("Romsift.ini", "[Icons]\r\nBeta=3\r\n");
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    Scan();
    QComboBox* formats = window->ToolBars().FormatComboBox();
    // Qt emits activated() only for a choice made by the user, so after setCurrentIndex() the
    // signal is sent by hand.
    formats->setCurrentIndex(1);
    emit formats->activated(1);
    EXPECT_EQ(window->windowTitle(), ToQt("Beta - Romsift " + PackageVersion()));
    EXPECT_EQ(window->ListPane().Model().rowCount(), 0);
    EXPECT_EQ(LogLines().back(), "Scanning format set to Beta");
    // Choosing the format already in use must do nothing, which shows in a log that does not grow.
    const size_t logged = LogLines().size();
    emit formats->activated(1);
    EXPECT_EQ(LogLines().size(), logged);
}

TEST_F(MainWindowTest, CommandsThatArriveWhileBusyAreLetGo)
{
    Rom("a.aaa", kGoodCrc);
    const std::string rom = Rom("Deep/x.aaa", kGoodCrc);
    Start();
    const std::string folder = window->Folders()->SelectedPath();
    // Makes the window busy without a scan, so the drop, the format choice and the scan command
    // all arrive in that state.
    window->SetBusyState(false, false);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(ToQt(rom))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    emit window->ToolBars().FormatComboBox()->activated(1);
    // A disabled action ignores trigger(). The button is enabled by hand so that the command gets
    // through and the window itself has to turn it down.
    Action(Button::ScanButton)->setEnabled(true);
    Action(Button::ScanButton)->trigger();
    window->SetBusyState(true, false);
    // Checked only once the window is idle again, so a command that was put off and not dropped
    // would show up too.
    EXPECT_EQ(window->Folders()->SelectedPath(), folder);
    EXPECT_EQ(window->AppSession().currentFormat.displayName, "Alpha");
    EXPECT_EQ(window->ListPane().Model().rowCount(), 0);
}

TEST_F(MainWindowTest, KeysOfTheWindow)
{
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    // The keys go to the list and not to the window, since they must work wherever the focus is.
    QWidget* focus = window->ListPane().ListView1();
    QAction* include = Action(Button::IncludeSubs);
    ASSERT_FALSE(include->isChecked());
    QTest::keyClick(focus, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(include->isChecked());
    EXPECT_TRUE(window->AppSession().options.includeSubfolders);
    EXPECT_EQ(LogLines().back(), "Include subfolders set to True");
    EXPECT_EQ(include->toolTip(), "Include subfolders (on)\nAlt+I");
    // Shift on top of Alt makes it another key combination, so the button must stay as it was.
    QTest::keyClick(focus, Qt::Key_I, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(include->isChecked());
    // Alt+I flips the button even while it is disabled.
    include->setEnabled(false);
    QTest::keyClick(focus, Qt::Key_I, Qt::AltModifier);
    EXPECT_FALSE(include->isChecked());

    QTest::keyClick(focus, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(Action(Button::WorkInBackgroundButton)->isChecked());
    EXPECT_EQ(LogLines().back(), "Work in background set to True");
    // Switched off again, because background work holds for the whole process and would carry over
    // to later tests.
    QTest::keyClick(focus, Qt::Key_B, Qt::AltModifier);

    QTest::keyClick(focus, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(window->ToolBars().FormatComboBox()->hasFocus());

    // Reset first, so that the flag shows which combination sets it: Esc with Alt must not, Esc
    // with Ctrl must.
    window->AppSession().stopRequested = false;
    QTest::keyClick(focus, Qt::Key_Escape, Qt::AltModifier);
    EXPECT_FALSE(window->AppSession().stopRequested);
    QTest::keyClick(focus, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(window->AppSession().stopRequested);

    // F1 with Alt does nothing, and with Shift it asks for the readme. No readme.txt has been
    // written here, so the attempt shows as the error box.
    QTest::keyClick(focus, Qt::Key_F1, Qt::AltModifier);
    EXPECT_TRUE(boxes.empty());
    QTest::keyClick(focus, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot open file " + home.Path() + "readme.txt");
}

// The desktop's keys: the Menu key and Shift+F10 open the list's menu where the mouse's right
// button does (idle, some row selected); Ctrl+Q closes the window as its close box does.
TEST_F(MainWindowTest, MenuKeysOpenTheListMenuAndCtrlQCloses)
{
    Rom("a.aaa", kGoodCrc);
    Start();
    Scan();
    RomListView* list = window->ListPane().ListView1();
    QMenu* menu = window->ListPane().ListViewPopupMenu();
    list->setFocus();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool selected;
        bool opens;
    };
    // Plain F10 and the Menu key without a selection are the two cases in which nothing may open.
    const std::vector<Case> cases = {
        {Qt::Key_Menu, Qt::NoModifier, true, true},
        {Qt::Key_F10, Qt::ShiftModifier, true, true},
        {Qt::Key_F10, Qt::NoModifier, true, false},
        {Qt::Key_Menu, Qt::NoModifier, false, false},
    };
    for (const Case& c : cases) {
        if (c.selected)
            list->selectAll();
        else
            list->clearSelection();
        QTest::keyClick(list, c.key, c.modifiers);
        EXPECT_EQ(menu->isVisible(), c.opens) << c.key << " " << c.modifiers;
        // Closed after each case, so that a menu left open cannot pass for one opened by the next
        // key.
        menu->hide();
    }

    window->activateWindow();
    // Qt delivers a shortcut such as Ctrl+Q only in the active window, so the test waits until the
    // window has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(list, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    // The settings are saved on closing. Finding them in the file shows that the window went
    // through its close and was not merely hidden.
    EXPECT_NE(SettingsText().find("[Settings]"), std::string::npos) << "closed as the user does";
}

// About: the version, each database's day and the files in use, in a fixed-width font.
TEST_F(MainWindowTest, AboutShowsTheVersionDatabasesAndFiles)
{
    Start();
    QString caption;
    QString text;
    bool fixed = false;
    // The values are copied out here, because the report is no longer open when the checks run.
    ReadNextReport([&](ResultsWindow& report) {
        caption = report.windowTitle();
        text = report.Text();
        fixed = QFontInfo(report.Memo()->font()).fixedPitch();
    });
    window->Options()->Action(OptionsMenu::Item::Aboutromsift1)->trigger();
    EXPECT_EQ(caption, "About Romsift");
    // The window must show the report's text unchanged. The two checks after this one look for
    // fixed pieces, so that a mistake inside AboutText() cannot hide by standing on both sides.
    EXPECT_EQ(FromQt(text),
              AboutText(window->AppSession().formatList, window->AppSession().folders));
    EXPECT_TRUE(text.startsWith(ToQt("Romsift " + PackageVersion() + "\n"))) << FromQt(text);
    EXPECT_TRUE(text.contains(
        ToQt("  Alpha  " + LocalIsoDateText() + "  " + home.Path() + "Alpha.romdata\n")))
        << FromQt(text);
    EXPECT_TRUE(fixed);
}

TEST_F(MainWindowTest, AltCommandsActOnThePressEvenWhenAltIsLetGoFirst)
{
    // One of the buttons pressed below is background work, which applies to the whole process.
    const BackgroundWorkReset reset;
    Start();
    QWidget* focus = window->ListPane().ListView1();
    for (const auto& [letter, button] : {std::pair(Qt::Key_I, Button::IncludeSubs),
                                         std::pair(Qt::Key_B, Button::WorkInBackgroundButton)}) {
        // The letter is pressed with Alt and released without it, as when Alt is let go first. A
        // command that waited for the release would see a plain letter and miss it.
        QTest::keyPress(focus, letter, Qt::AltModifier);
        QTest::keyRelease(focus, letter, Qt::NoModifier);
        EXPECT_TRUE(Action(button)->isChecked()) << FromQt(Action(button)->objectName());
    }
    QTest::keyPress(focus, Qt::Key_F, Qt::AltModifier);
    QTest::keyRelease(focus, Qt::Key_F, Qt::NoModifier);
    EXPECT_TRUE(window->ToolBars().FormatComboBox()->hasFocus());
}

TEST_F(MainWindowTest, ReadmeOpensBesideTheWindowAndOnlyOnce)
{
    // The file has CR LF line ends, while the text expected below has plain line feeds.
    home.Write("readme.txt", "Romsift\r\nA user guide.\r\n");
    Start();
    Action(Button::ReadmeButton)->trigger();
    // The second trigger must find the window that is already open; the count after the loop would
    // otherwise be 2.
    Action(Button::ReadmeButton)->trigger();
    int readmes = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* results = qobject_cast<ResultsWindow*>(widget);
        // The application's top-level widgets include the main window, and closed windows may
        // still be among them, so only visible results windows count.
        if (!results || !results->isVisible()) continue;
        ++readmes;
        EXPECT_EQ(results->windowTitle(), "readme.txt");
        EXPECT_EQ(results->Text(), "Romsift\nA user guide.\n");
        EXPECT_TRUE(QFontInfo(results->Memo()->font()).fixedPitch()) << "its tables line up";
        EXPECT_FALSE(results->isModal());
        // The readme is not modal and stays open beside the main window, so the test closes it
        // itself.
        results->close();
    }
    EXPECT_EQ(readmes, 1);
}

TEST_F(MainWindowTest, HintsShowInTheStatusBarAndGiveWayToTheStandingText)
{
    Rom("a.aaa", kGoodCrc);
    Start();
    Scan();
    const QString summary = StatusPanel();
    // Qt sends such an event when the mouse rests on an action, and one with an empty text when it
    // leaves.
    QStatusTipEvent hint(Action(Button::ScanButton)->statusTip());
    QApplication::sendEvent(window.get(), &hint);
    EXPECT_EQ(StatusPanel(), "Start scanning for roms in the selected folder (shortcut: Alt+S)");
    EXPECT_EQ(Action(Button::ScanButton)->toolTip(), "Scan\nAlt+S");
    QStatusTipEvent none(QString{});
    QApplication::sendEvent(window.get(), &none);
    // The hint only covered the scan's summary, which has to come back once the hint is gone.
    EXPECT_EQ(StatusPanel(), summary);
}

TEST_F(MainWindowTest, DroppedFileOpensItsFolder)
{
    const std::string rom = Rom("Deep/x.aaa", kGoodCrc);
    // Starts in another folder, so the tree can reach Deep only through the drop.
    Start({ToQt(home.Path())});
    window->OpenDroppedPath(ToQt(rom));
    EXPECT_EQ(window->Folders()->SelectedPath(), roms.Path() + "Deep/");
}

// A folder made after the tree read its parent: the drop opens it, not the parent.
TEST_F(MainWindowTest, DroppedFolderMadeAfterItsParentWasReadOpensItself)
{
    Start();
    QTreeWidgetItem* folder = window->Folders()->currentItem();
    // Reads the folder while it is still empty. Without this the tree would meet New on its first
    // reading, and the case of a folder made later would not be tested.
    window->Folders()->expandItem(folder);
    ASSERT_EQ(folder->childCount(), 0);
    const std::string made = roms.Path() + "New/Inner/";
    std::filesystem::create_directories(made);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(ToQt(made))});
    // The window takes a drop only after it took the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(window->Folders()->SelectedPath(), made);
}

TEST_F(MainWindowTest, DoubleClickOpensTheFirstSelectedFile)
{
    const std::string rom = Rom("a.aaa", kGoodCrc);
    Start();
    Scan();
    // Receives the file addresses handed to the desktop, so it must be in place before the double
    // click.
    UrlRecorder opener("file");
    window->ListPane().ListView1()->selectAll();
    // Every row is selected, and the file opened must be that of the first selected one.
    emit window->ListPane().ListView1()->doubleClicked(window->ListPane().Model().index(0, 0));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toLocalFile(), ToQt(rom));
}

TEST_F(MainWindowTest, TipsShowTheFullTextOfCutOffCellsOnlyWhileIdle)
{
    Rom("a-rather-long-file-name-that-the-column-cuts.aaa", kGoodCrc);
    Start();
    Scan();
    RomListView* view = window->ListPane().ListView1();
    // At 40 pixels the name is cut off and has a tip; at 800 it fits and the tip is empty.
    view->header()->resizeSection(2, 40);
    const QRect cell = view->visualRect(window->ListPane().Model().index(0, 2));
    EXPECT_EQ(view->TipText(cell.center()), "a-rather-long-file-name-that-the-column-cuts.aaa");
    // Moving the mouse over the cell shows its tip at once.
    EXPECT_TRUE(view->viewport()->hasMouseTracking());
    // A mouse move alone must bring the tip up, without the usual wait. That needs mouse tracking,
    // which the line above checks.
    QTest::mouseMove(view->viewport(), cell.center());
    EXPECT_TRUE(QToolTip::isVisible());
    // Wider than the room right of its column, it wraps there.
    EXPECT_TRUE(QToolTip::text().contains("a-rather-long-file-name-that-the-column-cuts.aaa"))
        << FromQt(QToolTip::text());
    // The tip is rich text with its width as an attribute, and the view's own figure for column 2
    // must be the one in it.
    EXPECT_TRUE(QToolTip::text().contains(QString("width=\"%1\"").arg(view->TipWidth(2))))
        << FromQt(QToolTip::text());
    QToolTip::hideText();
    view->header()->resizeSection(2, 800);
    EXPECT_EQ(view->TipText(view->visualRect(window->ListPane().Model().index(0, 2)).center()), "");
    EXPECT_TRUE(view->TipsShown());
    // A file not listed yet, so the second scan has something to add.
    Rom("b.aaa", kHackCrc);
    QTest::qWait(60);
    // Starts as true, so a handler that never ran would fail the check below.
    bool tipsDuringScan = true;
    AtNextEvents([&] { tipsDuringScan = view->TipsShown(); });
    Scan();
    EXPECT_FALSE(tipsDuringScan);
    EXPECT_TRUE(view->TipsShown());
}

TEST_F(MainWindowTest, ShowLogListsEveryLineWithoutWrapping)
{
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    ASSERT_TRUE(Action(Button::ShowLogButton)->isEnabled());
    QString shown;
    bool wraps = true;
    AtNextEvents([&] {
        // The log window is modal, so it is read and closed from here while trigger() is still
        // waiting. The ASSERT leaves only this handler, and the empty `shown` then fails the check
        // outside.
        auto* log = qobject_cast<ResultsWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(log, nullptr);
        shown = log->windowTitle() + "|" + log->Text();
        wraps = log->Memo()->lineWrapMode() != QPlainTextEdit::NoWrap;
        log->close();
    });
    Action(Button::ShowLogButton)->trigger();
    // Switching logging on is itself the first action logged, so the new log has exactly this one
    // line.
    EXPECT_EQ(shown,
              "Romsift log|Options menu: Activity logging > Log program's actions set to True\n");
    EXPECT_FALSE(wraps);
}

TEST_F(MainWindowTest, ReportsShowInResultsWindows)
{
    Rom("a.aaa", kGoodCrc);
    Rom("b.aaa", kGoodCrc);
    Start();
    Scan();
    QString caption, text;
    // Serves all three reports and overwrites the same two texts, so each report is checked before
    // the next one is opened. It is queued anew each time, as one call covers one report.
    const auto read = [&](ResultsWindow& report) {
        caption = report.windowTitle();
        text = report.Text();
    };
    ReadNextReport(read);
    Action(Button::ResultsButton)->trigger();
    EXPECT_EQ(caption, "Results");
    EXPECT_TRUE(text.startsWith("Alpha results\n\nYou have:\n")) << FromQt(text);
    EXPECT_TRUE(text.contains("You have 1 duplicate roms.")) << FromQt(text);

    ReadNextReport(read);
    Action(Button::ListWantedButton)->trigger();
    EXPECT_EQ(caption, "What-you-don't-have listing");

    window->ListPane().ListView1()->selectAll();
    ReadNextReport(read);
    window->ListPane().ListViewPopupMenu()->findChild<QAction*>("Properties1")->trigger();
    EXPECT_EQ(caption, "Rom properties");
    // The selection holds both rows, so the properties list the field twice.
    EXPECT_EQ(text.count("Filename:\t"), 2);
}

// Beside the listing, its fixdat: the WYDH button's menu saves the missing roms as a DAT.
TEST_F(MainWindowTest, WhatIsMissingIsSavedAsADat)
{
    Rom("a.aaa", kHackCrc);
    Start();
    Scan();
    // The menu belongs to the tool button that shows the action, which only the band holding it
    // can give. MenuButtonPopup sets the menu on an arrow of its own, so a plain click still lists
    // the missing roms.
    QToolButton* wanted =
        qobject_cast<QToolButton*>(window->ToolBars()
                                       .Band(ToolbarBandId::Results)
                                       ->widgetForAction(Action(Button::ListWantedButton)));
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(wanted->popupMode(), QToolButton::MenuButtonPopup);
    QAction* save = window->ToolBars().SaveFixdatAction();
    EXPECT_EQ(save->text(), "Save what is missing as a &DAT...");

    const std::string path = roms.Path() + "missing.dat";
    QString offered;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        // The suggested name has to be read before the test chooses a file of its own, which
        // replaces it.
        offered = dialog.selectedFiles().value(0);
        ChooseFile(dialog, ToQt(path));
    });
    save->trigger();
    EXPECT_TRUE(offered.endsWith("Alpha (fixdat).dat")) << FromQt(offered);
    const std::string fixdat = ReadBytes(path);
    // Only the hack is in the folder, so the good dump is what is missing, named both as a game
    // and as its rom file.
    EXPECT_NE(fixdat.find("<game name=\"Good Game (Europe)\">"), std::string::npos) << fixdat;
    EXPECT_NE(fixdat.find("<rom name=\"Good Game (Europe).aaa\""), std::string::npos) << fixdat;
    EXPECT_EQ(fixdat.find("Hacked Game"), std::string::npos) << "found, and no good dump anyway";
}

TEST_F(MainWindowTest, ShowResultsAfterAScanWhenTheOptionIsTicked)
{
    Rom("a.aaa", kGoodCrc);
    Start();
    window->Options()->Switch(&Options::showResultsOnScan)->trigger();
    QString caption;
    // Nobody presses the Results button here: the window opens by itself at the end of the scan,
    // so its reader must be waiting before Scan() is called.
    ReadNextReport([&](ResultsWindow& report) { caption = report.windowTitle(); });
    Scan();
    EXPECT_EQ(caption, "Results");
}

TEST_F(MainWindowTest, FontDialogAppliesWithinItsSizesAndRearrangesTheToolBars)
{
    Start();
    bool sawDialog = false;
    AtNextEvents([&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sawDialog = true;
        QFont big = dialog->currentFont();
        // 20 points is more than the program allows, so 14 is what has to arrive.
        big.setPointSize(20);
        dialog->setCurrentFont(big);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // Apply takes effect while the dialogue is still open, so the size is checked here. The
        // dialogue is then left with reject(), and the check after trigger() makes sure that this
        // does not undo it.
        buttons->button(QDialogButtonBox::Apply)->click();
        EXPECT_EQ(window->font().pointSize(), 14);
        dialog->reject();
    });
    window->Options()->Action(OptionsMenu::Item::Font1)->trigger();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(window->font().pointSize(), 14);
}

TEST_F(MainWindowTest, MenuItemHintsShowInTheStatusBar)
{
    Start();
    // The options menu hands its hints on through the button that opened it.
    QAction* update = window->Options()->Switch(&Options::updateWhileScanning);
    // Sends the item's status tip to the button, as Qt does when an item of a menu is hovered.
    update->showStatusText(window->ToolBars().OptionsButton());
    EXPECT_EQ(StatusPanel(),
              "When selected, items show on the list as they are added; will slow scanning a "
              "little (about 33%)");
    QMenu* list = window->ListPane().ListViewPopupMenu();
    // The signals of the two popup menus are emitted by hand, so neither has to be opened to see
    // its hints.
    emit list->hovered(list->findChild<QAction*>("Removefromlist1"));
    EXPECT_TRUE(StatusPanel().startsWith("Remove the selected rom(s) from the list"));
    emit list->aboutToHide();
    // No scan has been run, so the standing text that returns is empty.
    EXPECT_EQ(StatusPanel(), "");
    QMenu* folders = window->Folders()->PopupMenu();
    emit folders->hovered(window->Folders()->Refresh1());
    EXPECT_EQ(StatusPanel(), "Refresh folder tree to show any new/changed folders");
}

TEST_F(MainWindowTest, AppearanceOptionsShapeTheToolBars)
{
    Start();
    QToolBar* scan = window->ToolBars().Band(ToolbarBandId::Scan);
    EXPECT_EQ(scan->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    window->Options()->Action(OptionsMenu::Item::Liststylebuttons1)->trigger();
    EXPECT_EQ(scan->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // Hiding the captions overrides the list style but does not switch it off: when they come back
    // they stand beside the icons, not below them.
    window->Options()->Action(OptionsMenu::Item::Buttoncaptions1)->trigger();
    EXPECT_EQ(scan->toolButtonStyle(), Qt::ToolButtonIconOnly);
    window->Options()->Action(OptionsMenu::Item::Buttoncaptions1)->trigger();
    EXPECT_EQ(scan->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // The first entry of a band is its caption, a label among the actions. It is there from the
    // start but hidden until the caption option is triggered.
    auto* caption = qobject_cast<QLabel*>(scan->widgetForAction(scan->actions().front()));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Scan");
    EXPECT_FALSE(caption->isVisible());
    window->Options()->Action(OptionsMenu::Item::Toolbarcaptions1)->trigger();
    EXPECT_TRUE(caption->isVisible());
}

// The buttons of the tool bars that do not show in full inside the window.
std::vector<std::string> HiddenButtons(WindowFixture& f)
{
    // The tool bars lay their buttons out when events next run.
    QTest::qWait(20);
    // Joins the operation buttons with the fixed ones, so that one loop looks at them all.
    std::vector<QAction*> actions = f.window->ToolBars().OperationButtons();
    for (int i = 0; i < static_cast<int>(Button::Count); ++i)
        actions.push_back(f.Action(static_cast<Button>(i)));
    std::vector<std::string> hidden;
    for (QAction* action : actions) {
        if (!action) continue;
        QWidget* button = nullptr;
        // Which bar holds an action is not known here, so each one is asked. If none has it,
        // `button` stays null and the action is reported as hidden.
        for (QToolBar* bar : f.window->findChildren<QToolBar*>())
            if (QWidget* widget = bar->widgetForAction(action)) button = widget;
        // Being visible is not enough, as a band can run past the window's edge. The button's
        // rectangle is moved into the window's coordinates and must lie wholly inside it.
        const bool shown = button && button->isVisible() &&
                           f.window->rect().contains(
                               QRect(button->mapTo(f.window.get(), QPoint()), button->size()));
        if (!shown) hidden.push_back(FromQt(action->objectName()));
    }
    return hidden;
}

TEST_F(MainWindowTest, EveryToolBarButtonShowsAtTheDefaultSize)
{
    Start();
    ASSERT_EQ(window->size(), QSize(565, 330));
    // Comparing with an empty list makes a failure print the object names of the buttons that do
    // not show.
    EXPECT_EQ(HiddenButtons(*this), std::vector<std::string>{}) << "captions under the images";
    // Captions beside the images make the Operations band alone wider than the default window
    // in a desktop's usual 9 to 11 points; at the default size of 8 it fits.
    window->ApplyFont(QFont(window->font().family(), 8));
    window->Options()->Action(OptionsMenu::Item::Liststylebuttons1)->trigger();
    EXPECT_EQ(HiddenButtons(*this), std::vector<std::string>{}) << "captions beside the images";
}

}  // namespace
