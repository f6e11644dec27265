#pragma once

#include <QList>
#include <string>
#include <vector>

#include "ui/folder_tree_view.h"

class Host;
class QAction;
class QMenu;

// The folder pane: the folder tree with its pop-up menu of the five fixed items and the
// favourite folders.
class FolderTree final : public FolderTreeView {
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);

    // Questions (adding a favourite) are asked through the host; until one is set they are
    // answered No.
    void SetHost(Host& host) { m_host = &host; }

    // FolderTreePopupMenu: five fixed items, then one item per favourite.
    QMenu* PopupMenu() const { return m_popupMenu; }
    QAction* Refresh1() const { return m_refresh; }
    QAction* Openfolder1() const { return m_openFolder; }
    QAction* Addtofavourites1() const { return m_addToFavourites; }

    // Favourite folders as the user sees them (single "&"), in menu order.
    void LoadFavourites(const std::vector<std::string>& paths);
    std::vector<std::string> Favourites() const;
    QList<QAction*> FavouriteItems() const { return m_favourites; }

    void Addtofavourites1Click();

private:
    void AddFavouriteItem(const std::string& path);
    void FavouriteClick(QAction* item);
    void OpenSelectedFolder();

    Host* m_host = nullptr;
    QMenu* m_popupMenu;
    QAction* m_refresh;
    QAction* m_openFolder;
    QAction* m_addToFavourites;
    QList<QAction*> m_favourites;
};
