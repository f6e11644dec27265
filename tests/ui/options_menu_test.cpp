/*
 * Clicks the items of an options menu and checks that three things agree: the Options fields the
 * menu writes, the tick and enabled state of its actions, and the lines in the ActivityLog. Clicks
 * go through QAction::trigger, so the path is that of a user's choice, while SetOptions takes the
 * other way in, from saved values to ticks. The menu writes into the fixture's own options and
 * log, and gtest builds a new fixture for each test, so no state carries over.
 */
#include "ui/options_menu.h"

#include <gtest/gtest.h>

namespace {

using Item = OptionsMenu::Item;

class OptionsMenuTest : public ::testing::Test {
protected:
    // The menu is given both of these, so they are declared, and therefore constructed, before it.
    Options options;
    ActivityLog log;
    OptionsMenu menu{options, log, nullptr};

    // The overloads let Click, Checked and Enabled take an item, a pointer to an Options member or
    // an action already found.
    QAction* ItemOf(Item item) { return menu.Action(item); }
    QAction* ItemOf(bool Options::*member) { return menu.Switch(member); }
    QAction* ItemOf(QAction* item) { return item; }
    QAction* ToTrash() { return menu.SwitchOff(&Options::deletePermanently); }
    void Click(auto item) { ItemOf(item)->trigger(); }
    bool Checked(auto item) { return ItemOf(item)->isChecked(); }
    bool Enabled(auto item) { return ItemOf(item)->isEnabled(); }
};

TEST_F(OptionsMenuTest, EverySwitchHasItsItemWhichSetsIt)
{
    for (const OptionSwitch& option : OptionSwitches()) {
        QAction* item = menu.Switch(option.member);
        EXPECT_EQ(item->objectName().toStdString(), option.itemName);
        EXPECT_EQ(item->isChecked(), options.*option.member) << option.itemName;
        if (!item->isEnabled()) continue;
        // A switch with a separate off item is one of a ticked pair, where triggering the ticked
        // half again leaves it on. To flip such a switch from true, its partner has to be
        // triggered.
        const bool before = options.*option.member;
        (before && !option.offItemName.empty() ? menu.SwitchOff(option.member) : item)->trigger();
        EXPECT_EQ(options.*option.member, !before) << option.itemName;
    }
}

TEST_F(OptionsMenuTest, LoggingLogsItsOwnSwitchingOnButNotOff)
{
    Click(&Options::logActivities);
    EXPECT_TRUE(log.Logging());
    EXPECT_TRUE(options.logActivities);
    // This line lands between the two clicks on logging, so the log's two entries show that
    // switching on is recorded and switching off is not.
    Click(&Options::updateWhileScanning);
    Click(&Options::logActivities);
    EXPECT_FALSE(log.Logging());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Options menu: Activity logging > Log program's actions set to True",
                               "Options menu: While scanning > Update list set to False"}));
}

TEST_F(OptionsMenuTest, UpdateListGreysHighlightingButKeepsItsMark)
{
    Click(&Options::highlightAddedItems);
    EXPECT_TRUE(options.highlightAddedItems);
    Click(&Options::updateWhileScanning);
    EXPECT_FALSE(Enabled(&Options::highlightAddedItems));
    EXPECT_TRUE(Checked(&Options::highlightAddedItems));
    Click(&Options::updateDuringOperations);
    EXPECT_FALSE(Enabled(&Options::highlightCurrentItems));
    EXPECT_FALSE(options.updateDuringOperations);
}

TEST_F(OptionsMenuTest, RadioGroupsAfterScanCanEndWithNothingTicked)
{
    ASSERT_TRUE(Checked(&Options::beepOnScan));
    Click(&Options::messageBoxOnScan);
    EXPECT_FALSE(Checked(&Options::beepOnScan));
    EXPECT_TRUE(options.messageBoxOnScan);
    EXPECT_FALSE(options.beepOnScan);
    // A second click on the ticked item clears it, which leaves both fields false. The delete
    // choice below behaves differently.
    Click(&Options::messageBoxOnScan);
    EXPECT_FALSE(options.messageBoxOnScan);
    EXPECT_FALSE(options.beepOnScan);
}

TEST_F(OptionsMenuTest, DeleteChoiceAlwaysKeepsOneTickedAndLogsTrue)
{
    Click(&Options::logActivities);
    Click(ToTrash());
    EXPECT_FALSE(options.deletePermanently);
    Click(ToTrash());
    EXPECT_TRUE(Checked(ToTrash()));
    // The line reports the tick of the item clicked, so it says True although deletePermanently is
    // false.
    EXPECT_EQ(log.Lines().back(), "Options menu: Delete files > To the trash set to True");
}

TEST_F(OptionsMenuTest, CompressionItemsSetTheLevelAndLogIt)
{
    Click(&Options::logActivities);
    Click(Item::Maximum1);
    EXPECT_EQ(options.zipCompression, 9);
    EXPECT_EQ(log.Lines().back(), "Options menu: Zip compression set to Maximum (9)");
    // None1 stands for level 1, not 0, and the log names the level rather than the item.
    Click(Item::None1);
    EXPECT_EQ(log.Lines().back(), "Options menu: Zip compression set to Super fast (1)");
}

TEST_F(OptionsMenuTest, SavedLevelWithoutAnItemTicksNone)
{
    Options saved;
    // The items have no level 5, so none is ticked, yet the value is kept as it is and not moved
    // to a neighbour; 6 is the level of Normal1.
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
    EXPECT_FALSE(Checked(&Options::beepOnScan));
    EXPECT_TRUE(Checked(&Options::messageBoxOnScan));
    // The clash is settled in the options themselves, not just in the ticks.
    EXPECT_FALSE(options.beepOnScan);
}

TEST_F(OptionsMenuTest, ButtonCaptionsGreyListStyleAndAppearanceLogsNothing)
{
    Click(&Options::logActivities);
    // Counted after logging has written its own line, so that line does not upset the comparison
    // at the end.
    const size_t logged = log.Lines().size();
    // Ticked before it is greyed, to show that greying keeps the value.
    Click(Item::Liststylebuttons1);
    Click(Item::Buttoncaptions1);
    EXPECT_FALSE(Enabled(Item::Liststylebuttons1));
    EXPECT_TRUE(menu.CurrentAppearance().listStyleButtons);
    EXPECT_EQ(log.Lines().size(), logged);
}

}  // namespace
