/*
 * Runs the real main window on a temporary program folder and checks which settings it takes at
 * start and which it writes at close. A test puts a Romsift.ini in the folder where it needs one,
 * calls Start(), works the window through its actions and menus, calls Close(), and then reads the
 * settings file as plain text or starts a second window on the same folder. The old window is
 * destroyed with window.reset() before another Start(), so what the new one shows has to come from
 * disk. Failed saves are provoked with real folders standing where a file should go, and the
 * message boxes are read from the fixture's record.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <filesystem>

#include "platform/text_lines.h"
#include "support/package_version.h"
#include "ui/folder_tree.h"
#include "ui/options_menu.h"
#include "ui/qt_text.h"
#include "ui/rom_list_view.h"
#include "window_fixture.h"

namespace {

using Button = MainToolBars::Button;
using Item = OptionsMenu::Item;

// GoogleTest builds a new object of this class for each test, so every test begins with its own
// folders, window and list of message boxes.
class WindowSettingsTest : public ::testing::Test, public WindowFixture {
protected:
    // "Section/Key" for every key of the settings file, in file order.
    std::vector<std::string> KeysInFileOrder() const
    {
        // A heading such as "[Toolbars]" has its bracket at 9, so substr(1, 8) gives "Toolbars",
        // which prefixes the keys that follow. A key ends at the first '='; lines with neither
        // mark are skipped. A repeated key is listed twice, so a comparison with the expected list
        // notices it.
        std::vector<std::string> keys;
        std::string section;
        for (const std::string& line : SplitTextLines(SettingsText())) {
            if (line.starts_with('['))
                section = line.substr(1, line.find(']') - 1);
            else if (const size_t equals = line.find('='); equals != std::string::npos)
                keys.push_back(section + "/" + line.substr(0, equals));
        }
        return keys;
    }
    // Returns the text after the '=' of the first line that begins with the key, whatever its
    // section, so it suits only keys whose name is unique in the file. For "Width=565" the key has
    // 5 characters and substr(6) gives "565"; "Name column width=" does not match, because the
    // line must start with the key. "(missing)" tells an absent key from an empty value.
    std::string Value(const std::string& key) const
    {
        for (const std::string& line : SplitTextLines(SettingsText()))
            if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
        return "(missing)";
    }
};

TEST_F(WindowSettingsTest, ClosingWritesEveryKeyInItsOrder)
{
    Start();
    ASSERT_TRUE(Close());
    std::vector<std::string> expected = {"Settings/Maximised",
                                         "Settings/Minimised",
                                         "Settings/Top",
                                         "Settings/Left",
                                         "Settings/Width",
                                         "Settings/Height",
                                         "Settings/Vertical split position",
                                         "Settings/Format",
                                         "Settings/Directory",
                                         "Settings/Include subdirectories",
                                         "Settings/Name column width",
                                         "Settings/Location column width",
                                         "Settings/Filename column width",
                                         "Settings/CRC column width",
                                         "Settings/Type column width",
                                         "Settings/Font name",
                                         "Settings/Font size",
                                         "Settings/Font style",
                                         "Settings/Zip compression"};
    // Spelling counts here, "Log activites" included: the log file test below writes the same key
    // to turn logging on.
    for (const char* key : {"Update while scanning",
                            "Highlight added items",
                            "Update during operations",
                            "Highlight during operations",
                            "Beep on scan completion",
                            "Message box on scan completion",
                            "Show results on scan completion",
                            "Beep after operations",
                            "Message box after operations",
                            "Delete files permanently",
                            "Log activites",
                            "Append log",
                            "Diagnose unknown roms",
                            "Scan files of any extension",
                            "Use CRC cache",
                            "Verify with SHA-1",
                            "Recompress archives to zip",
                            "Show button captions",
                            "Show toolbar captions",
                            "List style toolbar buttons"})
        expected.push_back(std::string("Options menu/") + key);
    // Five bands with three keys each give 15 entries, from "Toolbar 0 width" to "Toolbar 4
    // break". With the 19 and 20 above, 54 keys are expected, and comparing whole vectors fails on
    // an extra, absent or moved one.
    for (int band = 0; band < 5; ++band)
        for (const char* what : {"width", "index", "break"})
            expected.push_back("Toolbars/Toolbar " + std::to_string(band) + " " + what);
    EXPECT_EQ(KeysInFileOrder(), expected);
    EXPECT_EQ(Value("Width"), "565");
    EXPECT_EQ(Value("Height"), "330");
    EXPECT_EQ(Value("Left"), "100");
    EXPECT_EQ(Value("Top"), "100");
    EXPECT_EQ(Value("Format"), "Alpha");
    EXPECT_EQ(Value("Directory"), roms.Path());
    EXPECT_EQ(Value("Vertical split position"), "200");
    EXPECT_EQ(Value("Location column width"), "20");
}

TEST_F(WindowSettingsTest, WhatTheUserChangesComesBackAtTheNextStart)
{
    // The lower-case "beta" still selects the format titled "Beta", so the name is matched without
    // regard to case.
    home.Write("Romsift.ini", "[Settings]\r\nFormat=beta\r\n");
    Start();
    EXPECT_EQ(window->windowTitle(), ToQt("Beta - Romsift " + PackageVersion()));
    // trigger() flips a switch rather than setting it, so the checks after the restart depend on
    // the starting states: subfolders and results go from off to on, button captions from on to
    // off.
    Action(Button::IncludeSubs)->trigger();
    window->Options()->Switch(&Options::showResultsOnScan)->trigger();
    window->Options()->Action(Item::Buttoncaptions1)->trigger();
    window->Options()->Action(Item::Maximum1)->trigger();
    window->move(150, 120);
    window->resize(640, 400);
    // The splitter shares out the width it has, so the window is resized first; 250 and 390 add up
    // to its 640. Only the first pane is checked later, as the handle takes its room from the
    // total.
    window->Splitter1()->setSizes({250, 390});
    window->ApplyFont(QFont("DejaVu Sans", 10));
    ASSERT_TRUE(Close());
    window.reset();
    Start();
    EXPECT_EQ(window->windowTitle(), ToQt("Beta - Romsift " + PackageVersion()));
    EXPECT_TRUE(Action(Button::IncludeSubs)->isChecked());
    EXPECT_TRUE(window->AppSession().options.includeSubfolders);
    EXPECT_TRUE(window->AppSession().options.showResultsOnScan);
    EXPECT_FALSE(window->Options()->CurrentAppearance().buttonCaptions);
    EXPECT_EQ(window->AppSession().options.zipCompression, 9);
    // move() places the window with its frame while resize() leaves the frame out, hence
    // frameGeometry() for the position and size() for the extent.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(150, 120));
    EXPECT_EQ(window->size(), QSize(640, 400));
    EXPECT_EQ(window->Splitter1()->sizes().value(0), 250);
    EXPECT_EQ(window->font().pointSize(), 10);
}

TEST_F(WindowSettingsTest, MaximisedAloneStartsMaximisedAndKeepsTheNormalBounds)
{
    home.Write("Romsift.ini", "[Settings]\r\nMaximised=1\r\n");
    Start();
    EXPECT_TRUE(window->isMaximized());
    ASSERT_TRUE(Close());
    EXPECT_EQ(Value("Maximised"), "1");
    // The bounds saved are those the window would return to, not the size it had while maximised.
    EXPECT_EQ(Value("Width"), "565");
    EXPECT_EQ(Value("Height"), "330");
    EXPECT_EQ(Value("Left"), "100");
}

// The default font, Verdana 8, is seldom on a Linux desktop: the desktop's font stands in for it
// and the settings keep the font chosen. A saved font that is on the system is the window's.
TEST_F(WindowSettingsTest, AFontTheSystemLacksGivesWayToTheDesktopsAndStaysChosen)
{
    // Where Verdana is installed the window would simply use it, and there would be no
    // substitution to observe.
    if (QFontDatabase::hasFamily("Verdana")) GTEST_SKIP() << "Verdana is on this system";
    Start();
    EXPECT_EQ(window->font().family(),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    ASSERT_TRUE(Close());
    window.reset();
    // The file keeps the chosen font, not the substitute on screen, so a run on a system without
    // it does not lose the choice.
    EXPECT_EQ(Value("Font name"), "Verdana");
    EXPECT_EQ(Value("Font size"), "8");

    const QString present = QFontDatabase::families().value(0);
    ASSERT_FALSE(present.isEmpty());
    home.Write("Romsift.ini",
               "[Settings]\r\nFont name=" + FromQt(present) + "\r\nFont size=11\r\n");
    Start();
    EXPECT_EQ(window->font().family(), present);
    EXPECT_EQ(window->font().pointSize(), 11);
}

TEST_F(WindowSettingsTest, EdgeValuesOfTheFile)
{
    // Each value lies off the usual path: "yes" counts as off and is written back as 0, style 3
    // means bold and italic together, and compression 5 matches no menu item. The favourite is a
    // key with an empty value, whose "&&" stands for a single '&' in the folder's name.
    home.Write("Romsift.ini",
               "[Settings]\r\nInclude subdirectories=yes\r\nFont style=3\r\nZip compression=5\r\n"
               "[Favourite folders]\r\n/games/R&&D=\r\n");
    Start();
    EXPECT_FALSE(Action(Button::IncludeSubs)->isChecked());
    EXPECT_TRUE(window->font().bold());
    EXPECT_TRUE(window->font().italic());
    // No level is ticked for 5, yet the number itself must survive the close, as checked below.
    for (Item item : {Item::None1, Item::Fast1, Item::Normal1, Item::Maximum1})
        EXPECT_FALSE(window->Options()->Action(item)->isChecked());
    ASSERT_EQ(window->Folders()->FavouriteItems().size(), 1);
    EXPECT_EQ(window->Folders()->FavouriteItems()[0]->statusTip(), "Jump to /games/R&D");
    ASSERT_TRUE(Close());
    EXPECT_EQ(Value("Font style"), "3");
    EXPECT_EQ(Value("Zip compression"), "5");
    EXPECT_EQ(Value("Include subdirectories"), "0");
    EXPECT_NE(SettingsText().find("/games/R&&D="), std::string::npos);
}

TEST_F(WindowSettingsTest, BandsComeBackInTheirSavedOrderAndLines)
{
    // Bands 0 and 4 swap places; the keys left out fall back to their defaults, so band 1 has no
    // line break.
    home.Write("Romsift.ini",
               "[Toolbars]\r\nToolbar 0 index=4\r\nToolbar 4 index=0\r\nToolbar 2 break=1\r\n");
    Start();
    const auto bands = window->ToolBars().Bands();
    EXPECT_EQ(bands[4].index, 0);
    EXPECT_EQ(bands[0].index, 4);
    EXPECT_TRUE(bands[2].lineBreak);
    EXPECT_FALSE(bands[1].lineBreak);
    EXPECT_GT(window->ToolBars().Band(ToolbarBandId::Scan)->y(),
              window->ToolBars().Band(ToolbarBandId::Options)->y());
}

TEST_F(WindowSettingsTest, ASavedBandWidthTakesEffect)
{
    home.Write("Romsift.ini", "[Toolbars]\r\nToolbar 1 width=300\r\n");
    Start();
    // A lower bound, since the layout may give the band more room than was saved.
    EXPECT_GE(window->ToolBars().Band(ToolbarBandId::Options)->width(), 300);
}

TEST_F(WindowSettingsTest, TheHeaderMenuShowsAndHidesColumnsAndTheirWidthsAreSaved)
{
    Start();
    RomListView* view = window->ListPane().ListView1();
    QHeaderView* header = view->header();
    // The event goes to the header's viewport, the widget that receives mouse input in a Qt scroll
    // area, with the position in both local and global coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 5),
                            header->viewport()->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(header->viewport(), &click);
    ASSERT_TRUE(view->ColumnMenu()->isVisible());
    view->ColumnMenu()->hide();
    // Captures view by reference because the variable is pointed at the second window's list
    // further down; a copy would still refer to the destroyed one.
    const auto item = [&view](const char* caption) {
        const QList<QAction*> items = view->ColumnMenu()->actions();
        for (QAction* action : items)
            if (action->text() == caption) return action;
        // Records the failure but still returns an action, so callers can use the result without a
        // null check. front() needs a non-empty list, which the size check below establishes
        // before the first call.
        ADD_FAILURE() << caption;
        return items.front();
    };
    ASSERT_EQ(view->ColumnMenu()->actions().size(), 5);
    EXPECT_TRUE(item("Name")->isChecked());
    EXPECT_FALSE(item("CRC")->isChecked()) << "the CRC column starts with no width";
    item("CRC")->trigger();
    EXPECT_EQ(header->sectionSize(3), 80) << "shown at its usual width";
    // A width other than the usual one, so that showing the column again proves its own width was
    // remembered.
    header->resizeSection(2, 150);
    item("Filename")->trigger();
    EXPECT_TRUE(header->isSectionHidden(2));
    view->UpdateColumnMenu();
    EXPECT_FALSE(item("Filename")->isChecked());
    item("Filename")->trigger();
    EXPECT_EQ(header->sectionSize(2), 150) << "shown again at the width it had";
    item("Location")->trigger();

    ASSERT_TRUE(Close());
    // A hidden column is stored as width 0, and that alone makes it start hidden and unticked next
    // time.
    EXPECT_EQ(Value("Location column width"), "0");
    EXPECT_EQ(Value("Filename column width"), "150");
    EXPECT_EQ(Value("CRC column width"), "80");
    window.reset();
    Start();
    view = window->ListPane().ListView1();
    view->UpdateColumnMenu();
    EXPECT_FALSE(item("Location")->isChecked());
    EXPECT_TRUE(item("CRC")->isChecked());
}

TEST_F(WindowSettingsTest, TheLastColumnShownCannotBeHidden)
{
    // Four of the five columns are hidden by width 0, leaving only the last. Its item stays ticked
    // but disabled, while the hidden ones remain enabled so they can be brought back.
    home.Write("Romsift.ini",
               "[Settings]\r\nName column width=0\r\nLocation column width=0\r\nFilename "
               "column width=0\r\nCRC column width=0\r\n");
    Start();
    RomListView* view = window->ListPane().ListView1();
    view->UpdateColumnMenu();
    const QList<QAction*> items = view->ColumnMenu()->actions();
    EXPECT_TRUE(items[4]->isChecked());
    EXPECT_FALSE(items[4]->isEnabled());
    EXPECT_TRUE(items[0]->isEnabled());
}

TEST_F(WindowSettingsTest, LogFileHoldsTheRunFromStartToClose)
{
    home.Write("Romsift.ini", "[Options menu]\r\nLog activites=1\r\n");
    Start();
    EXPECT_TRUE(Action(Button::ShowLogButton)->isEnabled());
    Scan();
    ASSERT_TRUE(Close());
    const std::vector<std::string> lines = ReadTextLines(home.Path() + "Romsift.log");
    // Stops the test before front(), back() and lines[1] are used on a list too short for them.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines.front().starts_with("Program started ")) << lines.front();
    EXPECT_TRUE(lines.back().starts_with("Program closed ")) << lines.back();
    EXPECT_TRUE(lines[1].starts_with("Scanning for \"Alpha\" roms in ")) << lines[1];
}

TEST_F(WindowSettingsTest, UnwritableSettingsKeepTheWindowOpenUntilTheyCanBeWritten)
{
    // A folder under the file's name makes writing fail whatever the user's permissions, and
    // removing it later clears the obstacle.
    std::filesystem::create_directories(home.Path() + "Romsift.ini");
    Start();
    EXPECT_FALSE(Close());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to write to " + home.Path() + "Romsift.ini");
    EXPECT_TRUE(window->isVisible());
    std::filesystem::remove(home.Path() + "Romsift.ini");
    EXPECT_TRUE(Close());
}

TEST_F(WindowSettingsTest, EachFailedCloseTakesItsClosingLineBack)
{
    // The folder blocks the log during two closes. The third succeeds, and the log must then hold
    // one closing line rather than one for each attempt.
    std::filesystem::create_directories(home.Path() + "Romsift.log");
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    EXPECT_FALSE(Close());
    EXPECT_FALSE(Close());
    std::filesystem::remove(home.Path() + "Romsift.log");
    ASSERT_TRUE(Close());
    const std::vector<std::string> lines = ReadTextLines(home.Path() + "Romsift.log");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.starts_with("Program closed "); }),
        1);
    EXPECT_TRUE(lines.back().starts_with("Program closed ")) << lines.back();
}

TEST_F(WindowSettingsTest, UnwritableLogKeepsTheWindowOpenUntilLoggingIsOff)
{
    std::filesystem::create_directories(home.Path() + "Romsift.log");
    Start();
    window->Options()->Switch(&Options::logActivities)->trigger();
    EXPECT_FALSE(Close());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot create file " + home.Path() + "Romsift.log");
    // The second trigger turns logging off again. The folder is still in the way, so the close
    // succeeds only because no log has to be written.
    window->Options()->Switch(&Options::logActivities)->trigger();
    EXPECT_TRUE(Close());
}

}  // namespace

TEST_F(WindowSettingsTest, ClosingMaximisedLeavesTheBandsAsTheUserLeftThem)
{
    // Where each band stands, by band number, once the window has taken its state.
    const auto places = [this] {
        // Lets events run for 20 ms, since a change of window state and the layout after it take
        // effect through the event loop; reading at once could return the old places.
        QTest::qWait(20);
        std::vector<QRect> where;
        for (int band = 0; band < kToolbarBandCount; ++band)
            where.push_back(window->ToolBars().Band(static_cast<ToolbarBandId>(band))->geometry());
        return where;
    };
    // Everything from the heading to the end of the file, compared as text so that any changed
    // width, index or break shows.
    const auto toolbars = [this] {
        const std::string text = SettingsText();
        return text.substr(text.find("[Toolbars]"));
    };
    Start();
    const std::vector<QRect> normal = places();
    window->showMaximized();
    const std::vector<QRect> maximised = places();
    // If both layouts were equal, the comparisons below could not tell a restored layout from the
    // wrong one.
    ASSERT_NE(maximised, normal) << "the maximised window has room for more bands on a line";
    ASSERT_TRUE(Close());
    window.reset();
    const std::string saved = toolbars();
    // Each run is compared with the first session's values, not the previous run's, so a small
    // shift that builds up from one start to the next is caught. Going to normal and back also
    // checks that the maximised start still knows the normal layout.
    for (int run = 0; run < 3; ++run) {
        Start();
        ASSERT_TRUE(window->isMaximized());
        EXPECT_EQ(places(), maximised) << "run " << run;
        window->showNormal();
        EXPECT_EQ(places(), normal) << "run " << run;
        window->showMaximized();
        EXPECT_EQ(places(), maximised) << "run " << run;
        ASSERT_TRUE(Close());
        window.reset();
        EXPECT_EQ(toolbars(), saved) << "run " << run;
    }
}
