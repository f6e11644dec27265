/*
 * Runs the folder pane's pop-up menu: the fixed commands first, then one item for each favourite
 * folder. A favourite's path is kept in its menu item's caption with ampersands doubled, and is
 * turned back to the plain path when the item is clicked or when Favourites() collects the list.
 * The same items stand in m_favourites, in the order they were added to the menu.
 */
#include "ui/folder_tree.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

#include "host/host.h"
#include "text/display_path.h"
#include "text/menu_caption.h"
#include "ui/qt_text.h"

FolderTree::FolderTree(QWidget* parent) : FolderTreeView(parent), m_popupMenu(new QMenu(this))
{
    m_refresh = m_popupMenu->addAction("&Refresh folder tree", this, &FolderTree::RefreshTree);
    m_refresh->setStatusTip("Refresh folder tree to show any new/changed folders");
    m_popupMenu->addSeparator();
    m_openFolder = m_popupMenu->addAction("&Open folder", this, &FolderTree::OpenSelectedFolder);
    m_openFolder->setStatusTip("Open selected folder in Explorer");
    m_addToFavourites =
        m_popupMenu->addAction("&Add to favourites", this, &FolderTree::Addtofavourites1Click);
    m_addToFavourites->setStatusTip("Add selected folder to the favourites list below");
    m_popupMenu->addSeparator();

    setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point comes in the viewport's coordinates, as with other scroll areas, so the
    // viewport and not the tree itself maps it to the screen.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popupMenu->popup(viewport()->mapToGlobal(at)); });
}

void FolderTree::OpenSelectedFolder()
{
    // Whatever the desktop makes of it is its business.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(SelectedPath())));
}

void FolderTree::Addtofavourites1Click()
{
    const std::string path = DisplayPath(SelectedPath());
    if (!m_host) return;
    const Host::Answer answer = m_host->messageBox(
        "Do you want to add\r" + path + "\r" + "to your favourites?",
        FromQt(window()->windowTitle()), Host::Icon::Question, Host::Buttons::YesNo);
    if (answer == Host::Answer::Yes) AddFavouriteItem(path);
}

void FolderTree::AddFavouriteItem(const std::string& path)
{
    // A single "&" in a menu caption would mark a shortcut letter and not be shown, so "/roms/R&D"
    // is stored as "/roms/R&&D".
    QAction* item = m_popupMenu->addAction(ToQt(DoubleAmpersands(path)));
    item->setStatusTip("Jump to " + ToQt(path));
    connect(item, &QAction::triggered, this, [this, item] { FavouriteClick(item); });
    m_favourites.append(item);
}

void FolderTree::FavouriteClick(QAction* item)
{
    OpenPath(SingleAmpersands(FromQt(item->text())));
}

void FolderTree::LoadFavourites(const std::vector<std::string>& paths)
{
    // Appends to the items already there, repeated paths included.
    for (const auto& path : paths) AddFavouriteItem(path);
}

std::vector<std::string> FolderTree::Favourites() const
{
    std::vector<std::string> paths;
    for (const QAction* item : m_favourites)
        paths.push_back(SingleAmpersands(FromQt(item->text())));
    return paths;
}
