#include "ui/folder_tree.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>

#include "base/display_path.h"
#include "base/host.h"
#include "base/menu_caption.h"
#include "ui/qt_text.h"

namespace {

constexpr int kPathRole = Qt::UserRole;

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
    return QDirIterator(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).hasNext();
}

// The trash folders a volume keeps at its top: the freedesktop ones and those of removable
// media written elsewhere.
bool IsVolumeTrash(const QString& name)
{
    const QString lower = name.toLower();
    return lower == "recycled" || lower == "recycler" || lower == ".trash" ||
           lower.startsWith(".trash-");
}

// Hourglass while the tree reads folders.
class WaitCursor final {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent), m_popupMenu(new QMenu(this))
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);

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
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popupMenu->popup(viewport()->mapToGlobal(at)); });
    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::LoadChildren);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_opening) emit folderChanged();
    });

    LoadDrives();
}

QTreeWidgetItem* FolderTree::AddTopNode(const QString& root, const QString& text)
{
    auto* node = new QTreeWidgetItem(this, QStringList{text});
    node->setData(0, kPathRole, root);
    node->setIcon(0, m_icons.icon(QAbstractFileIconProvider::Drive));
    return node;
}

void FolderTree::LoadDrives()
{
    const WaitCursor wait;
    m_opening = true;
    setUpdatesEnabled(false);
    clear();

    AddTopNode("/", "/")->setChildIndicatorPolicy(
        HasSubfolders("/") ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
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
        const bool expandable = volume.isReady() && HasSubfolders(root);
        AddTopNode(root, text)
            ->setChildIndicatorPolicy(expandable ? QTreeWidgetItem::ShowIndicator
                                                 : QTreeWidgetItem::DontShowIndicator);
    }

    setUpdatesEnabled(true);
    m_opening = false;
}

void FolderTree::LoadChildren(QTreeWidgetItem* node)
{
    if (node->childCount() > 0) return;
    const WaitCursor wait;
    const QString path = NodePath(node);
    QStringList names =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::sort(names.begin(), names.end(), collator);
    for (const QString& name : names) AddFolderNode(node, path + name);
    if (node->childCount() == 0) node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void FolderTree::AddFolderNode(QTreeWidgetItem* parent, const QString& path)
{
    const QFileInfo info(path);
    if (!parent->parent() && IsVolumeTrash(info.fileName())) return;
    auto* node = new QTreeWidgetItem(parent, QStringList{info.fileName()});
    node->setData(0, kPathRole, path + '/');
    node->setIcon(0, m_icons.icon(info));
    node->setChildIndicatorPolicy(HasSubfolders(path) ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicator);
}

QTreeWidgetItem* FolderTree::BestTopNode(const QString& path) const
{
    // Volumes lie inside "/": the deepest mount point holding the path is its drive.
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = topLevelItem(i);
        const QString root = NodePath(node);
        if (path.startsWith(root) && (!best || root.size() > NodePath(best).size())) best = node;
    }
    return best;
}

QTreeWidgetItem* FolderTree::FindChild(QTreeWidgetItem* parent, const QString& path) const
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (NodePath(parent->child(i)) == path) return parent->child(i);
    return nullptr;
}

void FolderTree::OpenPath(const std::string& text)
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
            QTreeWidgetItem* child = FindChild(result, folder.left(next + 1));
            if (!child) break;
            result = child;
            end = next + 1;
        }
    } else {
        result = topLevelItem(0);
    }
    m_opening = false;

    if (!result) return;
    setCurrentItem(result);
    scrollToItem(result);
}

std::string FolderTree::SelectedPath() const
{
    const QTreeWidgetItem* node = currentItem();
    return node ? FromQt(NodePath(node)) : std::string();
}

void FolderTree::RefreshTree()
{
    const std::string path = SelectedPath();
    LoadDrives();
    OpenPath(path);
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
    for (const auto& path : paths) AddFavouriteItem(path);
}

std::vector<std::string> FolderTree::Favourites() const
{
    std::vector<std::string> paths;
    for (const QAction* item : m_favourites)
        paths.push_back(SingleAmpersands(FromQt(item->text())));
    return paths;
}
