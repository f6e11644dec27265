#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeView>

// The rom list in report form: one line per row, several rows selectable, and a tip with the
// full text of a cell that its column cuts off, shown at once while the window is idle.
class RomListView final : public QTreeView {
    Q_OBJECT

public:
    explicit RomListView(QWidget* parent = nullptr);

    void SetTipsShown(bool shown);
    bool TipsShown() const { return m_tipsShown; }
    // The room a tip of the column may take: from the column's left edge to the list's right edge.
    int TipWidth(int column) const;
    // The tip the cell under the point (viewport coordinates) would show; empty for none.
    QString TipText(const QPoint& point) const;

signals:
    // The right mouse button was released over the list.
    void rightButtonReleased(const QPoint& globalPosition);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QModelIndex CellAt(const QPoint& point) const;
    void ShowTip(const QPoint& point, const QPoint& globalPoint);

    bool m_tipsShown = false;
    QPersistentModelIndex m_tipCell;
};
