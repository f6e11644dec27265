#pragma once

#include <QDialog>
#include <functional>

#include "host/change_plan.h"

class ChangePlanModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The changes a piece of work would make, before it starts: a table that sorts by any heading
// and a filter field, with a count by action, and the question's Yes and No. Accepted is Yes.
// Esc answers No, Enter the default button, Ctrl+F goes to the filter.
class ChangePlanWindow final : public QDialog {
    Q_OBJECT

public:
    // `yesIsDefault` as the question has it: false for work that Enter must not start.
    ChangePlanWindow(QWidget* parent, const QString& caption, const ChangePlan& plan,
                     bool yesIsDefault);

    QLineEdit* FilterField() const { return m_filter; }
    QTableView* Table() const { return m_table; }
    QSortFilterProxyModel* Shown() const { return m_shown; }
    QLabel* CountsLabel() const { return m_counts; }
    QLabel* ShownLabel() const { return m_shownCount; }
    QPushButton* YesButton() const { return m_yes; }
    QPushButton* NoButton() const { return m_no; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCount();

    ChangePlanModel* m_model;
    QSortFilterProxyModel* m_shown;
    QLineEdit* m_filter;
    QTableView* m_table;
    QLabel* m_counts;
    QLabel* m_shownCount;
    QPushButton* m_yes;
    QPushButton* m_no;
};

// Works out the plan, under the wait cursor, and shows it in a ChangePlanWindow: whether its Yes
// was given.
bool ConfirmOverPlan(QWidget* parent, const QString& caption,
                     const std::function<ChangePlan()>& plan, bool yesIsDefault);
