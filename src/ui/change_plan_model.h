#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <map>
#include <vector>

#include "host/change_plan.h"

// The changes of a plan as a table: the step, the action, the file and its new name (within its
// folder) or destination. The texts are made once, so sorting and filtering a plan of 100,000
// lines only compares them.
class ChangePlanModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Step, Action, File, Outcome, kColumnCount };

    explicit ChangePlanModel(const std::vector<PlannedChange>& changes, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // How many changes of each action, by action.
    const std::map<QString, int>& CountsByAction() const { return m_counts; }

private:
    struct Line {
        QString action, file, outcome;
    };
    std::vector<Line> m_lines;
    std::map<QString, int> m_counts;
};
