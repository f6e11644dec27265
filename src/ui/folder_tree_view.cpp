/*
 * Shows the mounted volumes and their folders as a tree, listing a folder's children only when it
 * is expanded or a path leads through it. Each node carries its path and a flag that its children
 * have been read. LoadDrives rebuilds the tree from the top, LoadChildren fills a node once, and
 * OpenPath walks down from a volume to a folder, loading on the way. AddPathNodes and ReadAgain
 * bring in folders made since, without a rebuild. While m_opening is set, folderChanged is held
 * back and OpenPath returns at once.
 */
#include "ui/folder_tree_view.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QStorageInfo>
#include <algorithm>
#include <vector>

#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

namespace {

// The node's path, which must end in a slash: a child's path is made as path + name, and a prefix
// test with /mnt/a/ cannot match /mnt/ab/.
constexpr int kPathRole = Qt::UserRole;
// Set once a node's subfolders have been listed, also when it turned out to have none.
constexpr int kReadRole = Qt::UserRole + 1;

QString WithSeparator(const QString& path)
{
    return path.endsWith('/') ? path : path + '/';
}

QString NodePath(const QTreeWidgetItem* node)
{
    return node->data(0, kPathRole).toString();
}

// Any subfolder at all; a folder that cannot be listed has none.
bool HasSubfolders(const QString& path)
{
    // The iterator stops at the first subfolder, which is all that the expand button needs.
    return QDirIterator(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).hasNext();
}

// An unread node has no child items, so under Qt's default policy it would show no button and
// could not be expanded with the mouse to get them read.
void ShowExpandButton(QTreeWidgetItem* node, bool show)
{
    node->setChildIndicatorPolicy(show ? QTreeWidgetItem::ShowIndicator
                                       : QTreeWidgetItem::DontShowIndicator);
}

// The trash folders a volume keeps at its top: the freedesktop ones and those of removable
// media written elsewhere.
bool IsVolumeTrash(const QString& name)
{
    const QString lower = name.toLower();
    return lower == "recycled" || lower == "recycler" || lower == ".trash" ||
           lower.startsWith(".trash-");
}

// SubfolderNames sorts by this order and InsertFolderNode searches by it; if the two differed, new
// folders would land in the wrong place.
QCollator NameOrder()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

// In the order the tree shows them.
QStringList SubfolderNames(const QString& path)
{
    QStringList names =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    std::sort(names.begin(), names.end(), NameOrder());
    return names;
}

}  // namespace

FolderTreeView::FolderTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(false);
    // The column may grow wider than the view, so a long or deeply nested name is reached by
    // scrolling sideways.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);

    connect(this, &QTreeWidget::itemExpanded, this, &FolderTreeView::LoadChildren);
    // Clearing and refilling the tree can change the current item; m_opening keeps that from being
    // reported as the user's choice.
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_opening) emit folderChanged();
    });

    LoadDrives();
}

QTreeWidgetItem* FolderTreeView::AddTopNode(const QString& root, const QString& text)
{
    auto* node = new QTreeWidgetItem(this, QStringList{text});
    node->setData(0, kPathRole, root);
    node->setIcon(0, m_icons.icon(QAbstractFileIconProvider::Drive));
    return node;
}

void FolderTreeView::LoadDrives()
{
    const WaitCursor wait;
    m_opening = true;
    setUpdatesEnabled(false);
    clear();

    ShowExpandButton(AddTopNode("/", "/"), HasSubfolders("/"));
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    // The roots already shown. Starting with "/", added above, it skips the root volume and any
    // later mount at the same path.
    QStringList roots{"/"};
    for (const QStorageInfo& volume : volumes) {
        const QString root = WithSeparator(volume.rootPath());
        // Mount points of single files (a container's /etc/hosts) are no folders to show.
        if (roots.contains(root) || !QFileInfo(root).isDir()) continue;
        roots.append(root);
        const QString label = volume.name();
        const QString text =
            label.isEmpty() ? volume.rootPath() : label + " (" + volume.rootPath() + ")";
        // A volume that is not ready is not read: it shows no expand button.
        ShowExpandButton(AddTopNode(root, text), volume.isReady() && HasSubfolders(root));
    }

    setUpdatesEnabled(true);
    m_opening = false;
}

void FolderTreeView::LoadChildren(QTreeWidgetItem* node)
{
    // OpenPath calls this and then expands the node, which calls it again through itemExpanded;
    // the flag makes the second call do nothing.
    if (node->data(0, kReadRole).toBool()) return;
    node->setData(0, kReadRole, true);
    const WaitCursor wait;
    const QString path = NodePath(node);
    for (const QString& name : SubfolderNames(path)) AddFolderNode(node, path + name);
    // The folder may have lost its subfolders since the button was set, or hold only trash folders
    // that AddFolderNode passes over.
    if (node->childCount() == 0) ShowExpandButton(node, false);
}

void FolderTreeView::AddFolderNode(QTreeWidgetItem* parent, const QString& path, int index)
{
    const QFileInfo info(path);
    // A top node has no parent, so trash names are passed over only directly below a volume;
    // deeper down they are shown. A negative index appends the node.
    if (!parent->parent() && IsVolumeTrash(info.fileName())) return;
    auto* node = new QTreeWidgetItem(QStringList{info.fileName()});
    parent->insertChild(index < 0 ? parent->childCount() : index, node);
    node->setData(0, kPathRole, path + '/');
    node->setIcon(0, m_icons.icon(info));
    ShowExpandButton(node, HasSubfolders(path));
}

QTreeWidgetItem* FolderTreeView::BestTopNode(const QString& path) const
{
    // Volumes lie inside "/": the deepest mount point holding the path is its drive.
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = topLevelItem(i);
        const QString root = NodePath(node);
        // For /mnt/usb/roms/ both "/" and "/mnt/usb/" match, and the longer root, 9 characters
        // against 1, wins. The path must end in a slash, or a volume's own root would not match
        // it.
        if (path.startsWith(root) && (!best || root.size() > NodePath(best).size())) best = node;
    }
    return best;
}

QTreeWidgetItem* FolderTreeView::FindChild(QTreeWidgetItem* parent, const QString& path) const
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (NodePath(parent->child(i)) == path) return parent->child(i);
    return nullptr;
}

QTreeWidgetItem* FolderTreeView::FindNode(const QString& path) const
{
    QTreeWidgetItem* node = BestTopNode(path);
    // Goes down one component at a time: from /home/ (6 characters) towards /home/roms/gg/ the
    // next slash is at 10, so left(11) gives /home/roms/. Only nodes already loaded are searched;
    // a gap gives null.
    while (node && NodePath(node) != path)
        node = FindChild(node, path.left(path.indexOf('/', NodePath(node).size()) + 1));
    return node;
}

void FolderTreeView::OpenPath(const std::string& text)
{
    if (m_opening || text.empty()) return;
    QString given = ToQt(text);
    if (!QFileInfo(given).isDir()) {
        // The folder part is everything up to the last separator; a bare name has none.
        const qsizetype cut = given.lastIndexOf('/');
        if (cut < 0) return;
        given.truncate(cut + 1);
        if (!QFileInfo(given).isDir()) return;
    }
    // cleanPath drops the closing slash; it is put back to match the node paths and so that the
    // search for the next slash below succeeds.
    const QString folder = WithSeparator(QDir::cleanPath(QFileInfo(given).absoluteFilePath()));

    const WaitCursor wait;
    m_opening = true;
    QTreeWidgetItem* result = BestTopNode(folder);
    if (result) {
        int end = NodePath(result).size();
        while (end < folder.size()) {
            const int next = folder.indexOf('/', end);
            LoadChildren(result);
            result->setExpanded(true);
            const QString prefix = folder.left(next + 1);
            QTreeWidgetItem* child = FindChild(result, prefix);
            // A folder made since its parent was read is there on a second reading.
            if (!child && AddMissingChildren(result)) child = FindChild(result, prefix);
            // A part that has no node, such as a volume's trash folder, ends the walk, and the
            // deepest node reached is selected.
            if (!child) break;
            result = child;
            end = next + 1;
        }
    } else {
        result = topLevelItem(0);
    }
    // Cleared before setCurrentItem, so that a change to the folder found is reported through
    // folderChanged.
    m_opening = false;

    if (!result) return;
    setCurrentItem(result);
    scrollToItem(result);
}

std::string FolderTreeView::SelectedPath() const
{
    const QTreeWidgetItem* node = currentItem();
    return node ? FromQt(NodePath(node)) : std::string();
}

void FolderTreeView::RefreshTree()
{
    // LoadDrives deletes the nodes, so the selection is kept as a path and looked up again.
    // Branches off that path come back collapsed.
    const std::string path = SelectedPath();
    LoadDrives();
    OpenPath(path);
}

void FolderTreeView::AddPathNodes(const std::string& text)
{
    const QString path = WithSeparator(QDir::cleanPath(ToQt(text)));
    // For /home/roms/new/ end takes the values 1, 6 and 11, so /, /home/ and /home/roms/ are each
    // looked up as the parent of the next component. Going from the top down lets a node added in
    // one round be the parent in the next.
    for (int end = path.indexOf('/') + 1; end > 0 && end < path.size();
         end = path.indexOf('/', end) + 1) {
        QTreeWidgetItem* parent = FindNode(path.left(end));
        // A parent whose subfolders are still to be read finds the new one when it reads them.
        if (!parent) continue;
        const QString child = path.left(path.indexOf('/', end));
        if (!parent->data(0, kReadRole).toBool()) {
            // Without the button the user could not expand the parent and so set off that reading.
            ShowExpandButton(parent, true);
            continue;
        }
        if (QTreeWidgetItem* existing = FindChild(parent, child + '/')) {
            ShowExpandButton(existing, HasSubfolders(child));
            continue;
        }
        InsertFolderNode(parent, child);
    }
}

void FolderTreeView::InsertFolderNode(QTreeWidgetItem* parent, const QString& path)
{
    const QCollator order = NameOrder();
    const QString name = QFileInfo(path).fileName();
    // Stops at the first child that does not sort before the name: with gg and sms present, nes
    // gets index 1. This relies on the children being in NameOrder already.
    int index = 0;
    while (index < parent->childCount() && order(parent->child(index)->text(0), name)) ++index;
    AddFolderNode(parent, path, index);
}

bool FolderTreeView::AddMissingChildren(QTreeWidgetItem* node)
{
    const QString path = NodePath(node);
    const int before = node->childCount();
    for (const QString& name : SubfolderNames(path))
        if (!FindChild(node, path + name + '/')) InsertFolderNode(node, path + name);
    // The child count tells whether a node was really added, since AddFolderNode may pass over a
    // name.
    if (node->childCount() == before) return false;
    ShowExpandButton(node, true);
    return true;
}

void FolderTreeView::ReadAgain()
{
    const WaitCursor wait;
    std::vector<QTreeWidgetItem*> nodes;
    for (int i = 0; i < topLevelItemCount(); ++i) nodes.push_back(topLevelItem(i));
    while (!nodes.empty()) {
        QTreeWidgetItem* node = nodes.back();
        nodes.pop_back();
        // An unread node has no children to bring up to date and will list the disk when expanded.
        // This also ends the descent at nodes just added.
        if (!node->data(0, kReadRole).toBool()) continue;
        AddMissingChildren(node);
        for (int i = 0; i < node->childCount(); ++i) nodes.push_back(node->child(i));
    }
    // The selected folder is where work puts the folders it makes.
    if (QTreeWidgetItem* selected = currentItem(); selected && selected->childCount() == 0)
        ShowExpandButton(selected, HasSubfolders(NodePath(selected)));
}
