#include "ui/options_menu.h"

#include <gtest/gtest.h>

namespace {

using Item = OptionsMenu::Item;

class OptionsMenuTest : public ::testing::Test {
protected:
    Options options;
    ActivityLog log;
    OptionsMenu menu{options, log, nullptr};

    void Click(Item item) { menu.Action(item)->trigger(); }
    bool Checked(Item item) { return menu.Action(item)->isChecked(); }
    bool Enabled(Item item) { return menu.Action(item)->isEnabled(); }
};

TEST_F(OptionsMenuTest, LoggingLogsItsOwnSwitchingOnButNotOff)
{
    Click(Item::Logall1);
    EXPECT_TRUE(log.Logging());
    EXPECT_TRUE(options.logActivities);
    Click(Item::Update1);
    Click(Item::Logall1);
    EXPECT_FALSE(log.Logging());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Options menu: Activity logging > Log program's actions set to True",
                               "Options menu: While scanning > Update list set to False"}));
}

TEST_F(OptionsMenuTest, UpdateListGreysHighlightingButKeepsItsMark)
{
    Click(Item::Highlightaddeditems1);
    EXPECT_TRUE(options.highlightAddedItems);
    Click(Item::Update1);
    EXPECT_FALSE(Enabled(Item::Highlightaddeditems1));
    EXPECT_TRUE(Checked(Item::Highlightaddeditems1));
    Click(Item::Updatelist1);
    EXPECT_FALSE(Enabled(Item::Highlightcurrentitems1));
    EXPECT_FALSE(options.updateDuringOperations);
}

TEST_F(OptionsMenuTest, RadioGroupsAfterScanCanEndWithNothingTicked)
{
    ASSERT_TRUE(Checked(Item::Beep1));
    Click(Item::Showmessagebox1);
    EXPECT_FALSE(Checked(Item::Beep1));
    EXPECT_TRUE(options.messageBoxOnScan);
    EXPECT_FALSE(options.beepOnScan);
    Click(Item::Showmessagebox1);
    EXPECT_FALSE(options.messageBoxOnScan);
    EXPECT_FALSE(options.beepOnScan);
}

TEST_F(OptionsMenuTest, DeleteChoiceAlwaysKeepsOneTickedAndLogsTrue)
{
    Click(Item::Logall1);
    Click(Item::Totherecyclebin1);
    EXPECT_FALSE(options.deletePermanently);
    Click(Item::Totherecyclebin1);
    EXPECT_TRUE(Checked(Item::Totherecyclebin1));
    EXPECT_EQ(log.Lines().back(), "Options menu: Delete files > To the recycle bin set to True");
}

TEST_F(OptionsMenuTest, CompressionItemsSetTheLevelAndLogIt)
{
    Click(Item::Logall1);
    Click(Item::Maximum1);
    EXPECT_EQ(options.zipCompression, 9);
    EXPECT_EQ(log.Lines().back(), "Options menu: Zip compression set to Maximum (9)");
    Click(Item::None1);
    EXPECT_EQ(log.Lines().back(), "Options menu: Zip compression set to Super fast (1)");
}

TEST_F(OptionsMenuTest, SavedLevelWithoutAnItemTicksNone)
{
    Options saved;
    saved.zipCompression = 5;
    menu.SetOptions(saved);
    for (Item item : {Item::None1, Item::Fast1, Item::Normal1, Item::Maximum1})
        EXPECT_FALSE(Checked(item));
    EXPECT_EQ(options.zipCompression, 5);
    saved.zipCompression = 6;
    menu.SetOptions(saved);
    EXPECT_TRUE(Checked(Item::Normal1));
}

TEST_F(OptionsMenuTest, OfTwoSavedRadioKeysTheLaterWins)
{
    Options saved;
    saved.beepOnScan = true;
    saved.messageBoxOnScan = true;
    menu.SetOptions(saved);
    EXPECT_FALSE(Checked(Item::Beep1));
    EXPECT_TRUE(Checked(Item::Showmessagebox1));
    EXPECT_FALSE(options.beepOnScan);
}

TEST_F(OptionsMenuTest, ButtonCaptionsGreyListStyleAndAppearanceLogsNothing)
{
    Click(Item::Logall1);
    const size_t logged = log.Lines().size();
    Click(Item::Liststylebuttons1);
    Click(Item::Buttoncaptions1);
    EXPECT_FALSE(Enabled(Item::Liststylebuttons1));
    EXPECT_TRUE(menu.CurrentAppearance().listStyleButtons);
    EXPECT_EQ(log.Lines().size(), logged);
}

}  // namespace
