/*
 * Tests the list pane's commands: running an operation from a button or the popup menu, sorting by
 * a heading and opening by double click. The operation's callback notes in runs whether it was
 * asked for the selected rows only, while the host notes status texts and opened paths. SetBusy
 * closes the gate and tells the pane, after which commands must have no effect even if their
 * control is still enabled.
 */
#include "ui/rom_list_pane.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>

#include "ops/operation.h"
#include "romdb/rom_type.h"
#include "support/test_host.h"
#include "ui/rom_list_model.h"

namespace {

// The pane on its own, with nothing of the window around it: a session, a host and one tool bar
// button, for Delete duplicates.
class RomListPaneTest : public ::testing::Test {
protected:
    RomListPaneTest()
    {
        // Filled in before the pane is built, which is why the pane is an optional made here and
        // not in the member list. The buttons of the other operations stay null.
        buttons[DeleteIndex()] = &deleteButton;
        pane.emplace(session, host, gate, buttons, nullptr);
        pane->SetOperation("delete-duplicates",
                           [this](bool selectedOnly) { runs.push_back(selectedOnly); });
        // Added as b, a, c, so that sorting by name changes the order; the only duplicate is row
        // 1.
        for (const auto& [name, kind] :
             {std::pair("b", kKindGoodDump), std::pair("a", kKindDuplicate),
              std::pair("c", kKindGoodDump)})
            session.romList.Add(RomRow{name, "/roms/" + std::string(name) + ".aaa",
                                       std::string(name) + ".aaa", "11111111", "", kind});
        session.romList.PublishPending();
    }

    // What the window's busy state does to the pane.
    void SetBusy(bool busy)
    {
        gate.SetOpen(!busy);
        pane->SetBusyState(!busy, false);
    }
    static size_t DeleteIndex()
    {
        // The distance from the start of the table is the operation's index, which works because
        // FindOperation points into that same table.
        return static_cast<size_t>(FindOperation("delete-duplicates") - Operations().data());
    }
    void Select(int row)
    {
        // Rows widens the one index to its whole row, and ClearAndSelect drops the earlier
        // selection.
        pane->ListView1()->selectionModel()->select(
            pane->Model().index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QAction* MenuItem(const char* name) const
    {
        return pane->ListViewPopupMenu()->findChild<QAction*>(name);
    }

    Session session;
    TestHost host{&session};
    CommandGate gate;
    QAction deleteButton{nullptr};
    std::vector<QAction*> buttons = std::vector<QAction*>(Operations().size(), nullptr);
    std::optional<RomListPane> pane;
    std::vector<bool> runs;
};

TEST_F(RomListPaneTest, TheButtonRunsOnEveryRowAndTheMenuItemOnTheSelectedOnes)
{
    pane->UpdateOperationButtons();
    EXPECT_TRUE(deleteButton.isEnabled());
    deleteButton.trigger();
    Select(2);
    // Opening the menu sets its items by the current selection, so it is opened again after each
    // Select.
    pane->ListViewPopupMenuPopup();
    EXPECT_FALSE(MenuItem("Deleteduplicates1")->isEnabled()) << "the selected row is no duplicate";
    Select(1);
    pane->ListViewPopupMenuPopup();
    ASSERT_TRUE(MenuItem("Deleteduplicates1")->isEnabled());
    MenuItem("Deleteduplicates1")->trigger();
    // false is the button's run on all rows, true the menu item's on the selected ones.
    EXPECT_EQ(runs, (std::vector<bool>{false, true}));
    // The selection made in the view also reaches the rows of the session.
    EXPECT_TRUE(session.romList.Row(1).selected);
    EXPECT_FALSE(session.romList.Row(2).selected);

    SetBusy(true);
    EXPECT_FALSE(deleteButton.isEnabled());
    SetBusy(false);
    pane->UpdateOperationButtons();
    EXPECT_TRUE(deleteButton.isEnabled());
}

TEST_F(RomListPaneTest, SortingAndOpeningGoThroughTheSessionAndTheHost)
{
    Select(2);
    const int name = ColumnIndex(RomColumn::Name);
    QHeaderView& header = *pane->ListView1()->header();
    emit header.sectionClicked(name);
    EXPECT_EQ(host.statusTexts.back(), "Roms sorted forwards by Name");
    EXPECT_EQ(session.romList.Row(0).name, "a");
    EXPECT_EQ(session.romList.Row(2).name, "c");
    // b, a, c becomes a, b, c, so the selected "c" is still at row 2.
    EXPECT_EQ(pane->ListView1()->selectionModel()->selectedRows().value(0).row(), 2);
    // A second click on the same heading turns the order round.
    emit header.sectionClicked(name);
    EXPECT_EQ(host.statusTexts.back(), "Roms sorted backwards by Name");
    EXPECT_EQ(session.romList.Row(0).name, "c");

    const QModelIndex first = pane->Model().index(0, 0);
    emit pane->ListView1()->doubleClicked(first);
    EXPECT_EQ(host.openedPaths, std::vector<std::string>{"/roms/c.aaa"});
    // While busy, what still arrives (a heading click, a double click, a menu item's key) is let
    // go, whatever the state of its control.
    SetBusy(true);
    emit header.sectionClicked(name);
    emit pane->ListView1()->doubleClicked(first);
    // A disabled action ignores trigger(), so the item is enabled by force to let the command
    // reach the gate.
    MenuItem("Deleteduplicates1")->setEnabled(true);
    MenuItem("Deleteduplicates1")->trigger();
    // A sort let through would have run forwards again and put "a" first.
    EXPECT_EQ(session.romList.Row(0).name, "c");
    EXPECT_EQ(host.openedPaths.size(), 1u);
    EXPECT_TRUE(runs.empty());
}

}  // namespace
