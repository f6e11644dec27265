/*
 * Presents the rom list to Qt views as a flat table and turns the list's observer calls into the
 * model signals Qt requires. m_shown is the number of rows the views have been told of; it falls
 * behind the published count while batching holds new rows back. ShowPendingRows, a removal or a
 * reset brings the two together again.
 */
#include "ui/rom_list_model.h"

#include <algorithm>

#include "romlist/rom_column.h"
#include "ui/qt_text.h"

RomListModel::RomListModel(ListedRoms& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list)
{
    m_shown = m_list.PublishedCount();
    m_list.SetObserver(this);
}

RomListModel::~RomListModel()
{
    // The list must outlive the model, and it would otherwise go on calling a destroyed observer.
    m_list.SetObserver(nullptr);
}

void RomListModel::SetIcons(const QList<QPixmap>& icons)
{
    m_icons = icons;
    // Icons appear in the first column only; with no rows there is no valid range to report.
    if (m_shown > 0) emit dataChanged(index(0, 0), index(m_shown - 1, 0), {Qt::DecorationRole});
}

void RomListModel::ShowPendingRows()
{
    // Publishing calls back rowsInserted, which holds the rows back while batching.
    m_list.PublishPending();
    // Finds nothing left to do when rowsInserted has already shown the rows.
    InsertPublishedRows();
}

void RomListModel::InsertPublishedRows()
{
    const int published = m_list.PublishedCount();
    if (published <= m_shown) return;
    // Qt takes an inclusive last row: with 10 shown and 13 published, rows 10 to 12 are inserted.
    // m_shown must change between the begin and end calls.
    beginInsertRows({}, m_shown, published - 1);
    m_shown = published;
    endInsertRows();
}

int RomListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int RomListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kRomColumnCount;
}

QVariant RomListModel::data(const QModelIndex& index, int role) const
{
    // Tests against m_shown, not the list's own count, so held-back rows stay invisible.
    if (!index.isValid() || index.row() >= m_shown) return {};
    const RomRowView row = m_list.Row(index.row());
    if (role == Qt::DecorationRole) {
        if (index.column() != 0 || row.icon < 0 || row.icon >= m_icons.size()) return {};
        return m_icons[row.icon];
    }
    const std::optional<RomColumn> column = ColumnAt(index.column());
    if (role != Qt::DisplayRole || !column) return {};
    return ToQt(ColumnText(row, *column));
}

QVariant RomListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const std::optional<RomColumn> column = ColumnAt(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !column) return {};
    return ToQt(std::string(ColumnCaption(*column)));
}

Qt::ItemFlags RomListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void RomListModel::rowsInserted(int /*first*/, int /*count*/)
{
    if (!m_batching) InsertPublishedRows();
}

void RomListModel::rowsAboutToBeRemoved(int first, int count)
{
    // Rows held back by batching come first, so the removal is told against rows the view has.
    InsertPublishedRows();
    // Also inclusive: first 4 and count 3 remove rows 4 to 6.
    beginRemoveRows({}, first, first + count - 1);
}

void RomListModel::rowsRemoved(int /*first*/, int count)
{
    // Subtracting is right only because rowsAboutToBeRemoved has just brought m_shown up to date.
    m_shown -= count;
    endRemoveRows();
}

void RomListModel::rowsChanged(int first, int last)
{
    // Changes to held-back rows need no signal, as views read those rows when they are inserted.
    last = std::min(last, m_shown - 1);
    if (first > last) return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void RomListModel::listAboutToBeReset()
{
    beginResetModel();
}

void RomListModel::listReset()
{
    // Takes the full published count, even while batching.
    m_shown = m_list.PublishedCount();
    endResetModel();
}
