#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeView>

class QMenu;

// The rom list in report form: one line per row, several rows selectable, and a tip with the
// full text of a cell that its column cuts off, shown at once while the window is idle.
class RomListView final : public QTreeView {
    Q_OBJECT

public:
    explicit RomListView(QWidget* parent = nullptr);

    // Repaints wait while any holder keeps the list frozen (ListFreeze); the last to let go
    // repaints it once.
    void Freeze();
    void Thaw();
    // Lays the rows out now rather than at the next paint.
    void LayOutNow() { executeDelayedItemsLayout(); }

    void SetTipsShown(bool shown);
    bool TipsShown() const { return m_tipsShown; }
    // The room a tip of the column may take: from the column's left edge to the list's right edge.
    int TipWidth(int column) const;
    // The tip the cell under the point (viewport coordinates) would show; empty for none.
    QString TipText(const QPoint& point) const;

    // The header's menu: a check item per column that shows or hides it; the last column shown
    // stays. A column shown again takes back its width, or its usual width when it had none.
    QMenu* ColumnMenu() const { return m_columnMenu; }
    void UpdateColumnMenu();
    bool ColumnShown(int column) const;
    void SetColumnShown(int column, bool shown);

signals:
    // The right mouse button was released over the list.
    void rightButtonReleased(const QPoint& globalPosition);
    // The Menu key or Shift+F10 was pressed; the position is below the current row.
    void menuKeyPressed(const QPoint& globalPosition);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QModelIndex CellAt(const QPoint& point) const;
    void ShowTip(const QPoint& point, const QPoint& globalPoint);

    QMenu* m_columnMenu;
    int m_freezes = 0;
    bool m_tipsShown = false;
    QPersistentModelIndex m_tipCell;
};

// Holds the list's repaints while it lives, when asked to: the busy state with "Update list" off,
// an operation that shows its changes all at once. Holders nest in any order.
class ListFreeze final {
public:
    explicit ListFreeze(RomListView& list, bool hold = true) : m_list(hold ? &list : nullptr)
    {
        if (m_list) m_list->Freeze();
    }
    ~ListFreeze()
    {
        if (m_list) m_list->Thaw();
    }
    ListFreeze(const ListFreeze&) = delete;
    ListFreeze& operator=(const ListFreeze&) = delete;

private:
    RomListView* m_list;
};
