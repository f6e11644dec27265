#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>

#include "app/listed_roms.h"
#include "romlist/rom_list_observer.h"

// The rom list as the view sees it. While work runs, rows the engine appends are held back
// and shown in batches (ShowPendingRows, one insert each), so a scan of 100,000 files costs
// the view a few hundred inserts, not 100,000; when idle, rows show as they are published.
class RomListModel final : public QAbstractTableModel, private RomListObserver {
    Q_OBJECT

public:
    explicit RomListModel(ListedRoms& list, QObject* parent = nullptr);
    ~RomListModel() override;

    void SetIcons(const QList<QPixmap>& icons);
    void SetBatching(bool batching) { m_batching = batching; }
    void ShowPendingRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rowsInserted(int first, int count) override;
    void rowsAboutToBeRemoved(int first, int count) override;
    void rowsRemoved(int first, int count) override;
    void rowsChanged(int first, int last) override;
    void listAboutToBeReset() override;
    void listReset() override;

    void InsertPublishedRows();

    ListedRoms& m_list;
    QList<QPixmap> m_icons;
    int m_shown = 0;
    bool m_batching = false;
};
