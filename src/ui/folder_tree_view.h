#pragma once

#include <QFileIconProvider>
#include <QTreeWidget>
#include <string>

// A tree of the computer's folders: "/" and the mounted volumes as top nodes, each folder's
// subfolders read when it is first expanded, hidden folders shown and a volume's trash folders
// left out. The folder pane and the sort dialogue's folder picker are both one. Paths are the
// engine's (std::string); a node's path always ends with the separator. Node captions cannot
// be edited and nothing can be dropped on it.
class FolderTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderTreeView(QWidget* parent = nullptr);

    // Rebuilds the top nodes; every folder node goes.
    void LoadDrives();
    // Expands the tree down to a folder and selects it: a file's folder for a file, the deepest
    // node reached when the walk cannot go further (a node's subfolders are read again before
    // that, for a folder made since they were read). A path that is neither a folder nor in an
    // existing folder leaves the tree as it is. A relative path is taken from the working folder.
    void OpenPath(const std::string& path);
    // The selected folder with a trailing separator, or empty when nothing is selected.
    std::string SelectedPath() const;
    // Shows folders and volumes added since they were read, keeping the selection.
    void RefreshTree();
    // Shows a folder just made on disk: where its parent's subfolders are listed already, the
    // folders of the path that are missing there are added in their sorted places, and each
    // gets its expand button as its own subfolders say. The selection stays where it is.
    void AddPathNodes(const std::string& path);
    // Reads the subfolders of every node read so far again, adding those made since, and gives
    // the selected node its expand button when it has gained some: after work that made
    // folders, which it makes below the selected folder.
    void ReadAgain();

signals:
    // The selection moved; not sent while the tree is rebuilt or a path is walked, only for the
    // folder finally selected.
    void folderChanged();

private:
    void LoadChildren(QTreeWidgetItem* node);
    void AddFolderNode(QTreeWidgetItem* parent, const QString& path, int index = -1);
    // In its sorted place among the parent's children.
    void InsertFolderNode(QTreeWidgetItem* parent, const QString& path);
    // Of a node read already: the subfolders made since. Whether there were any.
    bool AddMissingChildren(QTreeWidgetItem* node);
    QTreeWidgetItem* AddTopNode(const QString& root, const QString& text);
    QTreeWidgetItem* FindChild(QTreeWidgetItem* parent, const QString& path) const;
    QTreeWidgetItem* BestTopNode(const QString& path) const;
    QTreeWidgetItem* FindNode(const QString& path) const;

    bool m_opening = false;
    QFileIconProvider m_icons;
};
