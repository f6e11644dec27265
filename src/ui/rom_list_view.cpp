#include "ui/rom_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <array>

#include "romlist/rom_column.h"

namespace {
// A tip stays up this long unless the mouse leaves its cell.
constexpr int kTipStayMs = 3000;
// Room the view keeps around a cell's text (margins and, in the first column, the icon).
constexpr int kTextMargin = 6;
// The widths of the columns before the saved ones apply, by ColumnIndex.
constexpr std::array<int, kRomColumnCount> kUsualWidths = {200, 200, 80, 80, 100};
}  // namespace

RomListView::RomListView(QWidget* parent) : QTreeView(parent), m_columnMenu(new QMenu(this))
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    // A column may be saved with no width at all (the CRC column starts that way).
    header()->setMinimumSectionSize(0);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    m_columnMenu->setObjectName("ColumnMenu");
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        UpdateColumnMenu();
        m_columnMenu->popup(header()->viewport()->mapToGlobal(point));
    });
}

bool RomListView::ColumnShown(int column) const
{
    // A column dragged to no width is as good as hidden.
    return !header()->isSectionHidden(column) && header()->sectionSize(column) > 0;
}

void RomListView::SetColumnShown(int column, bool shown)
{
    if (!shown) {
        header()->hideSection(column);
        return;
    }
    header()->showSection(column);
    if (header()->sectionSize(column) == 0)
        header()->resizeSection(column, kUsualWidths[static_cast<size_t>(column)]);
}

void RomListView::UpdateColumnMenu()
{
    m_columnMenu->clear();
    const int columns = header()->count();
    int shownCount = 0;
    for (int column = 0; column < columns; ++column) shownCount += ColumnShown(column);
    for (int column = 0; column < columns; ++column) {
        QAction* item = m_columnMenu->addAction(
            model()->headerData(column, Qt::Horizontal).toString(),
            [this, column](bool checked) { SetColumnShown(column, checked); });
        item->setCheckable(true);
        item->setChecked(ColumnShown(column));
        item->setEnabled(!(item->isChecked() && shownCount == 1));
    }
}

void RomListView::Freeze()
{
    if (m_freezes++ == 0) setUpdatesEnabled(false);
}

void RomListView::Thaw()
{
    if (--m_freezes == 0) setUpdatesEnabled(true);
}

void RomListView::SetTipsShown(bool shown)
{
    m_tipsShown = shown;
    if (!shown) {
        m_tipCell = QPersistentModelIndex();
        QToolTip::hideText();
    }
}

int RomListView::TipWidth(int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c) left += header()->sectionSize(c);
    return viewport()->width() - left;
}

QModelIndex RomListView::CellAt(const QPoint& point) const
{
    // Two pixels to the right, so the boundary pixel of a column belongs to the cell right of it.
    return indexAt(point + QPoint(2, 0));
}

QString RomListView::TipText(const QPoint& point) const
{
    const QModelIndex cell = CellAt(point);
    if (!cell.isValid()) return {};
    const QString text = cell.data().toString();
    int room = header()->sectionSize(cell.column()) - kTextMargin;
    if (cell.column() == 0) room -= iconSize().width() + kTextMargin;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

void RomListView::ShowTip(const QPoint& point, const QPoint& globalPoint)
{
    const QModelIndex cell = CellAt(point);
    if (cell == m_tipCell) return;
    m_tipCell = cell;
    const QString text = TipText(point);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // Wider than its room, the tip wraps inside it.
    const int width = TipWidth(cell.column());
    const QString shown = fontMetrics().horizontalAdvance(text) > width
                              ? QString("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                                    .arg(width)
                                    .arg(text.toHtmlEscaped())
                              : text;
    QToolTip::showText(globalPoint, shown, viewport(), visualRect(cell), kTipStayMs);
}

void RomListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tipsShown) ShowTip(event->position().toPoint(), event->globalPosition().toPoint());
    QTreeView::mouseMoveEvent(event);
}

void RomListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonReleased(event->globalPosition().toPoint());
}

void RomListView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool menuKey = (event->key() == Qt::Key_Menu && held == Qt::NoModifier) ||
                         (event->key() == Qt::Key_F10 && held == Qt::ShiftModifier);
    if (!menuKey) {
        QTreeView::keyPressEvent(event);
        return;
    }
    const QRect row = visualRect(currentIndex());
    const QPoint at = row.isValid() ? QPoint(viewport()->rect().left(), row.bottom())
                                    : viewport()->rect().topLeft();
    emit menuKeyPressed(viewport()->mapToGlobal(at));
}

bool RomListView::viewportEvent(QEvent* event)
{
    // Tips are ours (ShowTip); the toolkit's delayed ones would show the same text late.
    if (event->type() == QEvent::ToolTip) return true;
    if (event->type() == QEvent::Leave) m_tipCell = QPersistentModelIndex();
    return QTreeView::viewportEvent(event);
}
