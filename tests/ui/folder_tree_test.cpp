/*
 * Checks the folder tree against real folders in a temporary place. A node reads its subfolders
 * when it is first expanded and then keeps them, so much of this is about how folders made later
 * get in: through OpenPath, AddPathNodes, ReadAgain or RefreshTree. SelectedPath() gives the
 * selection with a closing slash and is the value most checks compare. The favourites are tested
 * through the actions of the popup menu, with a test host answering the question. Each test starts
 * with a new tree in which nothing is selected.
 */
#include "ui/folder_tree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <filesystem>

#include "support/package_version.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "ui/qt_text.h"

namespace {

// A small collection of folders: Games/{Empty, R&D/Deep, Roms (one file)}.
class FolderTreeTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the tree exists before these folders do.
    // That works because a node looks at the disk only when it is expanded.
    FolderTreeTest()
    {
        // The three folders cover the cases of the expand button: Roms has a file but no
        // subfolder, Empty has nothing, and R&D has a subfolder. The & also serves the tests of
        // menu texts.
        m_folder.Write("Games/Roms/x.sms", "x");
        std::filesystem::create_directories(Root() + "Games/Empty");
        std::filesystem::create_directories(Root() + "Games/R&D/Deep");
    }

    // The path ends with a slash, which is why names are appended to it directly.
    std::string Root() const { return m_folder.Path(); }

    QTreeWidgetItem* Selected() const { return m_tree.currentItem(); }

    TempFolder m_folder;
    FolderTree m_tree;
};

// Keeps the order of the nodes, so a comparison checks the sorting as well as the names.
QStringList ChildTexts(const QTreeWidgetItem* node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i) texts.append(node->child(i)->text(0));
    return texts;
}

}  // namespace

TEST_F(FolderTreeTest, TopNodesBeginWithTheRoot)
{
    // Other top nodes may follow the root, so only the first is pinned down.
    ASSERT_GE(m_tree.topLevelItemCount(), 1);
    EXPECT_EQ(m_tree.topLevelItem(0)->text(0), "/");
    EXPECT_EQ(m_tree.topLevelItem(0)->childCount(), 0) << "folders are read on expansion only";
    EXPECT_EQ(m_tree.SelectedPath(), "") << "nothing is selected before a path is opened";
}

TEST_F(FolderTreeTest, OpenPathWalksDownToTheNearestFolder)
{
    // Each step starts from the selection the one before left.
    struct Step {
        std::string path;
        std::string selected;
    };
    const std::string games = Root() + "Games/";
    // A file opens the folder it is in, and a missing path stops at the deepest folder that
    // exists, so "missing/deeper/file" ends at Games. A bare unknown name and an empty path keep
    // the selection, here still Games. In the last step "Empty/../R&D/./Deep" is reduced to
    // "R&D/Deep" before the walk.
    const Step steps[] = {
        {games + "Roms", games + "Roms/"},
        {games + "R&D/Deep/", games + "R&D/Deep/"},
        {games + "Roms/x.sms", games + "Roms/"},
        {games + "missing.sms", games},
        {games + "missing/deeper/file", games},
        {games + "roms", games} /* letter case counts on this file system */,
        {"x.sms", games} /* a bare name that is no folder has no folder part */,
        {"", games},
        {games + "Empty/../R&D/./Deep", games + "R&D/Deep/"},
    };
    for (const auto& step : steps) {
        m_tree.OpenPath(step.path);
        EXPECT_EQ(m_tree.SelectedPath(), step.selected) << step.path;
    }
    EXPECT_EQ(Selected()->text(0), "Deep");
    EXPECT_TRUE(Selected()->parent()->isExpanded());
    EXPECT_FALSE(Selected()->isExpanded()) << "the folder opened itself stays closed";
}

TEST_F(FolderTreeTest, RelativePathsStartAtTheWorkingFolder)
{
    // The working folder belongs to the whole process, so it is put back right after the call and
    // later tests are not affected.
    const QString before = QDir::currentPath();
    QDir::setCurrent(ToQt(Root()));
    m_tree.OpenPath("Games/Roms");
    QDir::setCurrent(before);
    EXPECT_EQ(m_tree.SelectedPath(), Root() + "Games/Roms/");
}

TEST_F(FolderTreeTest, ChildrenAreReadOnceWithTheirExpandButtons)
{
    m_tree.OpenPath(Root() + "Games");
    QTreeWidgetItem* games = Selected();
    m_tree.expandItem(games);
    ASSERT_EQ(ChildTexts(games), (QStringList{"Empty", "R&D", "Roms"}));
    // Whether a child gets its button is known before the child itself is read: R&D has one
    // because of Deep, though Deep has no node yet.
    EXPECT_EQ(games->child(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_EQ(games->child(1)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(games->child(2)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator)
        << "a folder holding only files has nothing to expand";

    // Games was read before this folder existed. Collapsing and expanding it does not go back to
    // the disk, so Added stays unseen until the refresh.
    std::filesystem::create_directories(Root() + "Games/Added");
    m_tree.collapseItem(games);
    m_tree.expandItem(games);
    EXPECT_EQ(games->childCount(), 3) << "children are read once";

    // A refresh drops the nodes read so far and walks to the selected path again, so from here on
    // the node is fetched with Selected() and no longer through `games`.
    m_tree.RefreshTree();
    EXPECT_EQ(m_tree.SelectedPath(), Root() + "Games/");
    m_tree.expandItem(Selected());
    EXPECT_EQ(ChildTexts(Selected()), (QStringList{"Added", "Empty", "R&D", "Roms"}));
}

TEST_F(FolderTreeTest, ExpandingAFolderThatLostItsSubfoldersRemovesTheButton)
{
    m_tree.OpenPath(Root() + "Games/R&D");
    QTreeWidgetItem* node = Selected();
    ASSERT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // The button was set while Deep still existed. Only the expansion finds out that nothing is
    // left, and it must then take the button away.
    std::filesystem::remove(Root() + "Games/R&D/Deep");
    m_tree.expandItem(node);
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
}

TEST_F(FolderTreeTest, RefreshWithNothingSelectedSelectsNothing)
{
    m_tree.OpenPath(Root() + "Games");
    // The walk to Games has given the root children. With no selection the refresh has no path to
    // walk back to, so the root ends up unread with no children.
    m_tree.setCurrentItem(nullptr);
    m_tree.RefreshTree();
    EXPECT_EQ(m_tree.SelectedPath(), "");
    EXPECT_EQ(m_tree.topLevelItem(0)->childCount(), 0);
}

TEST_F(FolderTreeTest, SelectionChangesReachTheWindowOutsideOpening)
{
    QSignalSpy changes(&m_tree, &FolderTree::folderChanged);
    // Loading the top nodes is silent. Opening a path counts once however many folders lie on the
    // way, and a selection made outside OpenPath, as by a click, counts once more.
    m_tree.LoadDrives();
    EXPECT_EQ(changes.count(), 0);
    m_tree.OpenPath(Root() + "Games/Roms");
    EXPECT_EQ(changes.count(), 1) << "only the final selection, not the walk";
    m_tree.setCurrentItem(Selected()->parent());
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FolderTreeTest, PopupMenuHoldsTheFixedItems)
{
    const QList<QAction*> items = m_tree.PopupMenu()->actions();
    // An ASSERT, since the items are indexed below. The closing separator is where favourites are
    // appended: five fixed items and two favourites give the seven of the next test.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0], m_tree.Refresh1());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2], m_tree.Openfolder1());
    EXPECT_EQ(items[3], m_tree.Addtofavourites1());
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_EQ(m_tree.Refresh1()->text(), "&Refresh folder tree");
    EXPECT_EQ(m_tree.Refresh1()->statusTip(),
              "Refresh folder tree to show any new/changed folders");
    EXPECT_EQ(m_tree.Openfolder1()->text(), "&Open folder");
    EXPECT_EQ(m_tree.Openfolder1()->statusTip(), "Open selected folder in Explorer");
    EXPECT_EQ(m_tree.Addtofavourites1()->text(), "&Add to favourites");
    EXPECT_EQ(m_tree.Addtofavourites1()->statusTip(),
              "Add selected folder to the favourites list below");
}

TEST_F(FolderTreeTest, FavouriteWithAnAmpersandShowsItLiterallyAndJumpsThere)
{
    const std::string randd = Root() + "Games/R&D";
    m_tree.LoadFavourites({randd, Root() + "gone/too"});
    ASSERT_EQ(m_tree.FavouriteItems().size(), 2);
    QAction* item = m_tree.FavouriteItems()[0];
    // A single & in an action's text marks its shortcut letter and is not shown, so the menu text
    // doubles it. The status tip and the stored path keep the one &.
    EXPECT_EQ(item->text(), ToQt(Root() + "Games/R&&D"));
    EXPECT_EQ(item->statusTip(), ToQt("Jump to " + randd));
    EXPECT_EQ(m_tree.PopupMenu()->actions().size(), 7) << "favourites follow the fixed items";
    EXPECT_EQ(m_tree.Favourites(), (std::vector<std::string>{randd, Root() + "gone/too"}));

    item->trigger();
    EXPECT_EQ(m_tree.SelectedPath(), randd + "/");
    m_tree.FavouriteItems()[1]->trigger();
    EXPECT_EQ(m_tree.SelectedPath(), randd + "/")
        << "a favourite whose folder is gone does nothing";
}

TEST_F(FolderTreeTest, AddingAFavouriteAsksFirst)
{
    TestHost host;
    m_tree.SetHost(host);
    m_tree.setWindowTitle(ToQt("Game Gear - Romsift " + PackageVersion()));
    // The path is opened with a closing slash, but the question shows it and the list stores it
    // without one.
    m_tree.OpenPath(Root() + "Games/R&D/");

    // The first trigger is answered No and must leave the list empty; the second, answered Yes,
    // must add exactly one entry.
    host.answers = {Host::Answer::No, Host::Answer::Yes};
    m_tree.Addtofavourites1()->trigger();
    EXPECT_TRUE(m_tree.Favourites().empty());
    m_tree.Addtofavourites1()->trigger();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].text,
              "Do you want to add\r" + Root() + "Games/R&D\rto your favourites?");
    // The caption is the tree's window title, which is why the test sets that title before it
    // triggers the action.
    EXPECT_EQ(host.boxes[1].caption, "Game Gear - Romsift " + PackageVersion());
    EXPECT_EQ(host.boxes[1].icon, Host::Icon::Question);
    EXPECT_EQ(host.boxes[1].buttons, Host::Buttons::YesNo);
    EXPECT_EQ(m_tree.Favourites(), std::vector<std::string>{Root() + "Games/R&D"});
    EXPECT_EQ(m_tree.FavouriteItems()[0]->text(), ToQt(Root() + "Games/R&&D"));
}

TEST_F(FolderTreeTest, FavouriteOfNothingSelectedIsNotFoundAndDoesNothing)
{
    TestHost host;
    host.answers = {Host::Answer::Yes};
    m_tree.SetHost(host);
    // With nothing selected the words "Not found" take the place of the path and are asked about
    // and stored like one. Triggering that favourite finds no folder, so the selection stays
    // empty.
    m_tree.Addtofavourites1()->trigger();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Do you want to add\rNot found\rto your favourites?");
    ASSERT_EQ(m_tree.Favourites(), std::vector<std::string>{"Not found"});
    m_tree.FavouriteItems()[0]->trigger();
    EXPECT_EQ(m_tree.SelectedPath(), "");
}

TEST_F(FolderTreeTest, NodesForAFolderJustMadeAppearWhereTheirParentIsRead)
{
    m_tree.OpenPath(Root() + "Games/R&D");
    QTreeWidgetItem* games = Selected()->parent();
    // Children are sorted by name, which puts Empty first; the ASSERT below confirms it before the
    // node is used.
    QTreeWidgetItem* empty = games->child(0);
    ASSERT_EQ(empty->text(0), "Empty");
    std::filesystem::create_directories(Root() + "Games/Empty/New/Inner");
    std::filesystem::create_directories(Root() + "Games/Fresh");

    // Games has been read and Empty has not. Fresh therefore gets its node at once, in its sorted
    // place, while Empty only gains the button and shows New when it is expanded.
    m_tree.AddPathNodes(Root() + "Games/Empty/New/Inner");
    m_tree.AddPathNodes(Root() + "Games/Fresh/");

    // Adding nodes must not move the selection, which still is where OpenPath put it.
    EXPECT_EQ(m_tree.SelectedPath(), Root() + "Games/R&D/");
    EXPECT_EQ(ChildTexts(games), (QStringList{"Empty", "Fresh", "R&D", "Roms"}));
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(empty->childCount(), 0) << "an unread folder reads its subfolders when expanded";
    m_tree.expandItem(empty);
    EXPECT_EQ(ChildTexts(empty), QStringList{"New"});
}

// A node's subfolders are read once; a path that is not among them has them read again, and
// work that made folders has every node read so far read again.
TEST_F(FolderTreeTest, FoldersMadeAfterTheirParentWasReadAreFoundAndShown)
{
    m_tree.OpenPath(Root() + "Games/Empty");
    QTreeWidgetItem* games = Selected()->parent();
    std::filesystem::create_directories(Root() + "Games/Fresh/Inner");
    // Games was read before Fresh was made. As Fresh is not among its nodes, Games is read again
    // and the walk goes on to Inner, where it would otherwise have stopped at Games.
    m_tree.OpenPath(Root() + "Games/Fresh/Inner");
    EXPECT_EQ(m_tree.SelectedPath(), Root() + "Games/Fresh/Inner/");
    EXPECT_EQ(ChildTexts(games), (QStringList{"Empty", "Fresh", "R&D", "Roms"}));

    m_tree.OpenPath(Root() + "Games/Roms");
    std::filesystem::create_directories(Root() + "Games/Roms/Hacks");
    std::filesystem::create_directories(Root() + "Games/Added");
    // Nodes already read are brought up to date in place: Added appears below Games, and Roms
    // gains a button for Hacks. The selection stays, and `games` is still the same node
    // afterwards.
    m_tree.ReadAgain();
    EXPECT_EQ(ChildTexts(games), (QStringList{"Added", "Empty", "Fresh", "R&D", "Roms"}));
    EXPECT_EQ(Selected()->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator)
        << "the selected folder gained a subfolder";
    EXPECT_EQ(m_tree.SelectedPath(), Root() + "Games/Roms/");
}
