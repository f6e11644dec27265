/*
 * Joins the rom list's view, its popup menu and the operation buttons to the session's list.
 * Operations, whether started from a button or the menu, first copy the view's selection into that
 * list, since the engine reads it there, and then run a command found by its index in
 * Operations(). During work the model holds new rows back; CatchUp shows them in batches and moves
 * to the row being worked on, and the return to idle shows the rest.
 */
#include "ui/rom_list_pane.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/reorder_rows.h"
#include "ops/operation.h"
#include "reports/rom_properties.h"
#include "ui/qt_text.h"
#include "ui/rom_list_model.h"

RomListPane::RomListPane(Session& session, Host& host, const CommandGate& gate,
                         std::vector<QAction*> operationButtons, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_host(host),
      m_gate(gate),
      m_model(new RomListModel(session.romList, this)),
      m_view(new RomListView(this)),
      m_buttons(std::move(operationButtons)),
      m_menuItems(Operations().size()),
      m_operations(Operations().size())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName("ListView1");
    m_view->setModel(m_model);
    BuildMenu();

    // Buttons stand at their operation's index, with null for an operation that has none. A button
    // passes false and works on the whole list; the menu items pass true for the selected rows.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i])
            connect(m_buttons[i], &QAction::triggered, this,
                    m_gate.Guarded([this, i] { RunOperation(i, false); }));
    for (const Operation& operation : Operations()) {
        // The command keeps references to the session, the host and the operation's entry, so
        // these must outlive the pane. A later SetOperation with the same name replaces it.
        SetOperation(operation.cliName, [&session, &host, this, &operation](bool selectedOnly) {
            // Worked out at each run, so a changed option counts from the next one. An operation
            // marked AtTheEndUnlessAsked freezes the list while updateDuringOperations is off and
            // leaves it live while it is on.
            const bool atTheEnd = operation.repaint == ListRepaint::AtTheEnd ||
                                  (operation.repaint == ListRepaint::AtTheEndUnlessAsked &&
                                   !session.options.updateDuringOperations);
            std::vector<int> problemRows;
            {
                // The inner block ends the freeze before SelectProblemRows selects and scrolls in
                // the view.
                const ListFreeze repaintAtTheEnd(*m_view, atTheEnd);
                problemRows = operation.run(session, host, selectedOnly).problemRows;
            }
            SelectProblemRows(problemRows);
        });
    }

    connect(m_view->header(), &QHeaderView::sectionClicked, this,
            m_gate.Guarded<int>([this](int section) { ListView1ColumnClick(section); }));
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            m_gate.Guarded([this] { ListView1DblClick(); }));
    // The keyboard's way to the same menu.
    for (auto signal : {&RomListView::rightButtonReleased, &RomListView::menuKeyPressed})
        connect(m_view, signal, this, m_gate.Guarded<const QPoint&>([this](const QPoint& position) {
            ListView1MouseUp(position);
        }));
}

RomListPane::~RomListPane()
{
    // The freeze works on the view, a child that QWidget's destructor deletes later, so it ends
    // here while the view still exists.
    m_busyFreeze.reset();
}

QAction* RomListPane::AddMenuItem(std::string_view name, std::string_view caption,
                                  std::string_view hint)
{
    QAction* item = m_menu->addAction(ToQt(caption));
    item->setObjectName(ToQt(name));
    item->setStatusTip(ToQt(hint));
    return item;
}

void RomListPane::BuildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName("ListViewPopupMenu");
    const std::span<const Operation> operations = Operations();
    const auto addOperationItems = [&](OperationScope scope) {
        for (size_t i = 0; i < operations.size(); ++i) {
            const OperationMenuItem& item = operations[i].menuItem;
            if (operations[i].scope != scope) continue;
            // Stored by operation index, not by place in the menu. If operations 0 and 2 are
            // AllOrSelected and 1 is SelectedOnly, the menu shows 0, 2, 1, but entry 1 still
            // belongs to operation 1. ListViewPopupMenuPopup uses the entries without a null
            // check, so each scope needs its own pass.
            m_menuItems[i] = AddMenuItem(item.name, item.caption, item.hint);
            connect(m_menuItems[i], &QAction::triggered, this,
                    m_gate.Guarded([this, i] { RunOperation(i, true); }));
        }
    };
    addOperationItems(OperationScope::AllOrSelected);
    m_menu->addSeparator();
    connect(AddMenuItem("Invertselection1", "&Invert selection"), &QAction::triggered, this,
            [this] {
                // An empty list has no last row to end the range at.
                if (m_model->rowCount() == 0) return;
                // One selection change for the whole list, however long it is.
                const QItemSelection all(m_model->index(0, 0),
                                         m_model->index(m_model->rowCount() - 1, 0));
                m_view->selectionModel()->select(
                    all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            });
    // Changes the view's selection alone; the session's list gets it when a command next mirrors
    // it.
    connect(AddMenuItem("Selectall1", "Select &all"), &QAction::triggered, m_view,
            &QAbstractItemView::selectAll);
    m_menu->addSeparator();
    addOperationItems(OperationScope::SelectedOnly);
    connect(AddMenuItem("Properties1", "&Properties...", "View information on the selected rom(s)"),
            &QAction::triggered, this, m_gate.Guarded([this] {
                // ShowProperties is given the session, not the view, so the selection has to be
                // copied there first.
                MirrorSelection();
                ShowProperties(m_session, m_host);
            }));
}

void RomListPane::SetOperation(std::string_view cliName, OperationCommand command)
{
    const Operation* operation = FindOperation(cliName);
    if (!operation) return;
    // Operations() is one contiguous span, so the distance from its start is the index: the third
    // entry gives 2. This relies on FindOperation pointing into that same span. An unknown name
    // has already returned without effect.
    m_operations[static_cast<size_t>(operation - Operations().data())] = std::move(command);
}

void RomListPane::RunOperation(size_t operation, bool selectedOnly)
{
    // Done for whole-list runs too, so the list's selection is current whatever the command reads.
    MirrorSelection();
    m_operations[operation](selectedOnly);
    // Sent once the command has returned, after any problem rows have been selected.
    emit operationFinished();
}

void RomListPane::UpdateOperationButtons()
{
    const std::vector<bool> available = AvailableOperations(m_session.romList, false);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]) m_buttons[i]->setEnabled(available[i]);
}

void RomListPane::ListViewPopupMenuPopup()
{
    // Availability is judged from the session's list, so it must hold the present selection before
    // the question is asked.
    MirrorSelection();
    const std::vector<bool> available = AvailableOperations(m_session.romList, true);
    for (size_t i = 0; i < m_menuItems.size(); ++i) m_menuItems[i]->setEnabled(available[i]);
}

bool RomListPane::ListUpdates() const
{
    // Meaningful once SetBusyState has recorded which kind of work is running.
    return m_busyScanning ? m_session.options.updateWhileScanning
                          : m_session.options.updateDuringOperations;
}

void RomListPane::SetBusyState(bool idle, bool scanning)
{
    // Set before anything else, because ListUpdates, used for the freeze below, reads it.
    m_busyScanning = scanning;
    m_view->SetTipsShown(idle);
    if (idle) {
        // The order matters: the held rows go in first so that the followed row can be found, and
        // the freeze is lifted last so that the view repaints with everything in place.
        m_model->ShowPendingRows();
        ApplyFollowRow();
        // A row that could not be reached is forgotten, so it does not carry over into the next
        // job.
        m_follow = {};
        m_model->SetBatching(false);
        m_busyFreeze.reset();
        m_view->setFocus();
    } else {
        m_model->SetBatching(true);
        // emplace ends an earlier freeze before making the new one, so a second busy call, say
        // from scanning to an operation, applies the option for the new kind of work.
        m_busyFreeze.emplace(*m_view, !ListUpdates());
        // The idle branch does not turn the buttons on again; UpdateOperationButtons does, by what
        // the list then allows.
        for (QAction* button : m_buttons)
            if (button) button->setEnabled(false);
    }
}

void RomListPane::CatchUp()
{
    // The first call finds the timer not yet started and shows its rows at once.
    if (ListUpdates() && (!m_sinceShown.isValid() || m_sinceShown.hasExpired(m_showEveryMs))) {
        QElapsedTimer showing;
        showing.start();
        m_model->ShowPendingRows();
        // Done within the timed stretch, so that the cost of laying out counts in the interval set
        // below.
        m_view->LayOutNow();
        // The view lays every row out again for each batch: at a million rows that takes longer
        // than the batch took to scan, so batches come further apart as the list grows, and
        // showing them costs at most a quarter of the work's time.
        m_showEveryMs = 3 * showing.elapsed();
        // Started after the showing, so the wait runs from its end. A batch that took 20 ms to
        // show is followed by at least 60 ms without one, which makes 20 of 80 ms.
        m_sinceShown.start();
    }
    // Also done when no batch was shown, as the wanted row may already be in the view.
    ApplyFollowRow();
}

void RomListPane::FollowRow(int row, bool operation, bool keepSelection)
{
    const Options& options = m_session.options;
    // Highlighting has an effect only together with live updating of the same kind of work.
    const bool follow = operation ? options.highlightCurrentItems && options.updateDuringOperations
                                  : options.highlightAddedItems && options.updateWhileScanning;
    if (!follow || row < 0) return;
    // Only noted here; ApplyFollowRow acts on it. A newer row replaces one not yet reached, so
    // rows in between may be passed over.
    m_follow = {row, operation, keepSelection};
}

void RomListPane::ApplyFollowRow()
{
    // A copy, so clearing m_follow below leaves these values as they are.
    const auto [row, operation, keepSelection] = m_follow;
    // A row added since the last batch was shown waits for the next one.
    if (row < 0 || row >= m_model->rowCount()) return;
    m_follow = {};
    const QModelIndex index = m_model->index(row, 0);
    if (!keepSelection)
        m_view->selectionModel()->select(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!operation) {
        m_view->scrollTo(index, QAbstractItemView::EnsureVisible);
        return;
    }
    // The rectangle is in viewport coordinates. In a viewport 400 high, a row 20 high starting at
    // 390 has its bottom at 409 and counts as below, though part of it shows.
    const QRect rect = m_view->visualRect(index);
    if (rect.bottom() > m_view->viewport()->height()) {
        // Below the list: brought near the top, one row above it still showing.
        m_view->scrollTo(index, QAbstractItemView::PositionAtTop);
        QScrollBar* bar = m_view->verticalScrollBar();
        bar->setValue(bar->value() - bar->singleStep());
    } else if (rect.top() < 0) {
        // Above the list: scrolled just far enough to be seen. A row already in view causes no
        // scrolling.
        m_view->scrollTo(index, QAbstractItemView::EnsureVisible);
    }
}

void RomListPane::SelectProblemRows(const std::vector<int>& rows)
{
    if (rows.empty()) return;
    // Problem rows may still be held back by the model, and a row that is not shown cannot be
    // selected.
    m_model->ShowPendingRows();
    QItemSelection selection;
    for (const int row : rows)
        if (row < m_model->rowCount())
            selection.select(m_model->index(row, 0), m_model->index(row, 0));
    if (selection.isEmpty()) return;
    const QModelIndex first = selection.first().topLeft();
    // Moves the current row without touching the selection, which the next call replaces as a
    // whole. The current row is the first shown one in the order the operation gave them.
    m_view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    m_view->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(first, QAbstractItemView::EnsureVisible);
    // The session's list now agrees with what the view shows.
    MirrorSelection();
}

void RomListPane::MirrorSelection()
{
    // Sized by the session's list, which can be longer than the view during work; rows held back
    // count as not selected. With rows 2 to 4 selected out of 6, the flags are 0 0 1 1 1 0.
    std::vector<bool> selected(static_cast<size_t>(m_session.romList.Count()), false);
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[static_cast<size_t>(row)] = true;
    m_session.romList.SetSelection(selected);
}

void RomListPane::RestoreSelection()
{
    QItemSelection selection;
    const ListedRoms& rows = m_session.romList;
    const int shown = m_model->rowCount();
    // Neighbouring selected rows become one range, which keeps the selection small on long lists.
    // Flags 0 1 1 0 1 give the ranges 1 to 2 and 4 to 4.
    for (int row = 0; row < shown;) {
        if (!rows.Row(row).selected) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < shown && rows.Row(row).selected) ++row;
        selection.select(m_model->index(first, 0), m_model->index(row - 1, 0));
    }
    m_view->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RomListPane::ListView1ColumnClick(int section)
{
    const std::optional<RomColumn> column = ColumnAt(section);
    if (!column) return;
    // Compared before the new column is stored. Clicking one column three times gives 1, -1, 1; a
    // click on another column starts at 1 again.
    m_session.sortDirection = m_session.sortColumn == column ? -m_session.sortDirection : 1;
    m_session.sortColumn = column;
    // The rows keep their selection through the reordering.
    MirrorSelection();
    ReorderRows(m_session);
    // The flags moved with their rows in the session's list, so the view's selection is rebuilt
    // from there.
    RestoreSelection();
    const std::string text = std::string(m_session.sortDirection < 0 ? "Roms sorted backwards by "
                                                                     : "Roms sorted forwards by ") +
                             std::string(ColumnCaption(*column));
    m_host.statusText(text);
    m_session.log.LogLine(text);
}

void RomListPane::ListView1DblClick()
{
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // selectedRows() promises no order, so the topmost row is searched for.
    int first = selected.front().row();
    for (const QModelIndex& index : selected) first = std::min(first, index.row());
    m_host.openPath(std::string(m_session.romList.Row(first).location));
}

void RomListPane::ListView1MouseUp(const QPoint& globalPosition)
{
    if (!m_view->selectionModel()->hasSelection()) return;
    // Items are enabled before the menu opens, because popup() returns at once without waiting for
    // a choice.
    ListViewPopupMenuPopup();
    m_menu->popup(globalPosition);
}

std::array<int, kRomColumnCount> RomListPane::ColumnWidths() const
{
    std::array<int, kRomColumnCount> widths{};
    // Each width is stored at its column's ColumnIndex, the same place SetColumnWidths reads it
    // from, so an array from here can be given back unchanged.
    for (RomColumn column : kRomColumns)
        widths[static_cast<size_t>(ColumnIndex(column))] =
            m_view->header()->sectionSize(ColumnIndex(column));
    return widths;
}

void RomListPane::SetColumnWidths(const std::array<int, kRomColumnCount>& widths)
{
    for (RomColumn column : kRomColumns)
        m_view->header()->resizeSection(ColumnIndex(column),
                                        widths[static_cast<size_t>(ColumnIndex(column))]);
}
