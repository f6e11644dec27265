#pragma once

#include <QFileIconProvider>
#include <QList>
#include <QTreeWidget>
#include <string>
#include <vector>

class Host;
class QAction;
class QMenu;

// The folder pane: "/" and the mounted volumes as top nodes, each folder's subfolders read when
// it is first expanded, and the pop-up menu with the favourite folders. Paths are the engine's
// (std::string); a node's path always ends with the separator.
class FolderTree final : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);

    // Questions (adding a favourite) are asked through the host; until one is set they are
    // answered No.
    void SetHost(Host& host) { m_host = &host; }

    // Rebuilds the top nodes; every folder node goes.
    void LoadDrives();
    // Expands the tree down to a folder and selects it: a file's folder for a file, the deepest
    // node reached when the walk cannot go further. A path that is neither a folder nor in an
    // existing folder leaves the tree as it is. A relative path is taken from the working folder.
    void OpenPath(const std::string& path);
    // The selected folder with a trailing separator, or empty when nothing is selected.
    std::string SelectedPath() const;
    // Shows folders and volumes added since they were read, keeping the selection.
    void RefreshTree();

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

signals:
    // The user moved the selection; not sent while the tree is rebuilt or a path is opened.
    void folderChanged();

private:
    void LoadChildren(QTreeWidgetItem* node);
    void AddFolderNode(QTreeWidgetItem* parent, const QString& path);
    QTreeWidgetItem* AddTopNode(const QString& root, const QString& text);
    void AddFavouriteItem(const std::string& path);
    void FavouriteClick(QAction* item);
    void OpenSelectedFolder();
    QTreeWidgetItem* FindChild(QTreeWidgetItem* parent, const QString& path) const;
    QTreeWidgetItem* BestTopNode(const QString& path) const;

    Host* m_host = nullptr;
    bool m_opening = false;
    QFileIconProvider m_icons;
    QMenu* m_popupMenu;
    QAction* m_refresh;
    QAction* m_openFolder;
    QAction* m_addToFavourites;
    QList<QAction*> m_favourites;
};
