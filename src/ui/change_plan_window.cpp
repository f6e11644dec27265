/*
 * Shows a plan's changes in a table that sorts and filters, above a Yes and a No button, and hands
 * back the answer. ConfirmOverPlan first runs the callback that works out the plan, then opens the
 * window on the result. Rows pass from ChangePlanModel through the ChangeFilter proxy to the
 * table, so sorting and filtering rearrange the view and leave the model's rows and step numbers
 * alone.
 */
#include "ui/change_plan_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/change_plan_model.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

namespace {

constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 560;

// The filter looks at the texts of a change, not at its step number.
class ChangeFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetText(const QString& text)
    {
        // Storing the text changes nothing on show; invalidateFilter makes the proxy ask
        // filterAcceptsRow again.
        m_text = text;
        invalidateFilter();
    }

protected:
    // The row is one of the source model, not of the sorted view, so the texts are fetched from
    // sourceModel().
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (m_text.isEmpty()) return true;
        // Starting after Step means that typing 12 finds names containing 12, not the twelfth
        // change. One matching column is enough.
        for (int column = ChangePlanModel::Action; column < ChangePlanModel::kColumnCount; ++column)
            if (sourceModel()
                    ->index(row, column, parent)
                    .data()
                    .toString()
                    .contains(m_text, Qt::CaseInsensitive))
                return true;
        return false;
    }

private:
    QString m_text;
};

// The map is ordered by action, so two deletes and three renames read "5 change(s): 2 delete, 3
// rename."
QString CountsText(const ChangePlanModel& model)
{
    QStringList byAction;
    for (const auto& [action, count] : model.CountsByAction())
        byAction << QStringLiteral("%1 %2").arg(count).arg(action);
    const int total = model.rowCount();
    if (total == 0) return QStringLiteral("No file will change.");
    return QStringLiteral("%1 change(s): %2. Nothing has changed yet.")
        .arg(total)
        .arg(byAction.join(QStringLiteral(", ")));
}

}  // namespace

// The initialiser of m_counts reads m_model, so m_model must stay declared before it in the class.
// The body sets m_shown before the first ShowCount, which reads it.
ChangePlanWindow::ChangePlanWindow(QWidget* parent, const QString& caption, const ChangePlan& plan,
                                   bool yesIsDefault)
    : QDialog(parent),
      m_model(new ChangePlanModel(plan.changes, this)),
      m_filter(new QLineEdit(this)),
      m_table(new QTableView(this)),
      m_counts(new QLabel(CountsText(*m_model), this)),
      m_shownCount(new QLabel(this))
{
    setWindowTitle(caption + QStringLiteral(" - changes planned"));
    setObjectName(QStringLiteral("ChangePlanWindow"));

    auto* layout = new QVBoxLayout(this);
    m_counts->setObjectName(QStringLiteral("PlanCounts"));
    m_counts->setWordWrap(true);
    layout->addWidget(m_counts);
    if (!plan.error.empty()) {
        auto* error =
            new QLabel(QStringLiteral("The dry run ended early, so the list may be short: ") +
                           ToQt(plan.error),
                       this);
        error->setObjectName(QStringLiteral("PlanError"));
        error->setWordWrap(true);
        layout->addWidget(error);
    }

    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    filterLabel->setBuddy(m_filter);
    m_filter->setObjectName(QStringLiteral("PlanFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Action, file or new name (Ctrl+F)"));
    m_filter->setClearButtonEnabled(true);
    // Lets eventFilter see the field's key presses before the field does.
    m_filter->installEventFilter(this);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_shownCount);
    layout->addLayout(filterRow);

    // The pointer is kept under its own type as well, because SetText belongs to ChangeFilter and
    // m_shown is a plain QSortFilterProxyModel pointer.
    auto* filter = new ChangeFilter(this);
    m_shown = filter;
    m_shown->setSourceModel(m_model);
    m_shown->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_table->setObjectName(QStringLiteral("PlanTable"));
    m_table->setModel(m_shown);
    m_table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section, so the plan's own order is
    // asked for explicitly.
    m_table->sortByColumn(ChangePlanModel::Step, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // Rows of one height: the view never measures 100,000 of them.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Step and Action are measured with sample texts in the table's font, File gets 450 pixels,
    // half of the default 900, and Outcome stretches over the rest.
    header->resizeSection(ChangePlanModel::Step,
                          m_table->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    header->resizeSection(ChangePlanModel::Action, m_table->fontMetrics().horizontalAdvance(
                                                       QStringLiteral("rename-in-zip")));
    header->resizeSection(ChangePlanModel::File, kDefaultWidth / 2);
    layout->addWidget(m_table, 1);

    auto* buttons = new QDialogButtonBox(this);
    // An auto-default button in a dialog becomes the default while it has the focus. Once both
    // buttons exist, that is switched off for the one that is not the default.
    m_yes = buttons->addButton(QDialogButtonBox::Yes);
    m_no = buttons->addButton(QDialogButtonBox::No);
    (yesIsDefault ? m_yes : m_no)->setDefault(true);
    (yesIsDefault ? m_no : m_yes)->setAutoDefault(false);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // SetText comes before ShowCount, so the count is of the rows that the new text leaves.
    connect(m_filter, &QLineEdit::textChanged, this, [this, filter](const QString& text) {
        filter->SetText(text);
        ShowCount();
    });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_filter->setFocus(Qt::ShortcutFocusReason);
        m_filter->selectAll();
    });
    ShowCount();
    resize(kDefaultWidth, kDefaultHeight);
    // With the focus in the table, the first keys move through the list instead of typing into the
    // filter.
    m_table->setFocus();
}

void ChangePlanWindow::ShowCount()
{
    m_shownCount->setText(
        m_filter->text().isEmpty()
            ? QString()
            : QStringLiteral("%1 of %2 shown").arg(m_shown->rowCount()).arg(m_model->rowCount()));
}

bool ChangePlanWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the filter ends the typing, never the question: it goes to the list it filtered.
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_table->setFocus(Qt::OtherFocusReason);
            // Returning true stops the key here; passed on, it would reach the dialog and press
            // the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ConfirmOverPlan(QWidget* parent, const QString& caption,
                     const std::function<ChangePlan()>& plan, bool yesIsDefault)
{
    ChangePlan changes;
    {
        // The cursor object lives only in this block, so it is gone before the window opens and
        // waits for an answer.
        const WaitCursor working;
        changes = plan();
    }
    ChangePlanWindow window(parent, caption, changes, yesIsDefault);
    // No, Esc and closing the window all end in Rejected, so they give false.
    return window.exec() == QDialog::Accepted;
}
