#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "host/host.h"
#include "romlist/rom_column.h"
#include "ui/command_gate.h"
#include "ui/rom_list_view.h"

class QAction;
class QMenu;
class RomListModel;

// The rom list and what works on it: the view and its model, the list's menu, the selection,
// sorting by a column, following the current row during work, and the catalogue's operations,
// started from the tool bar's buttons (every row) or the menu (the selected rows).
class RomListPane final : public QWidget {
    Q_OBJECT

public:
    using OperationCommand = std::function<void(bool selectedOnly)>;

    // operationButtons are the tool bar's, indexed like Operations(), null where there is none;
    // the gate is the window's, through which the list's commands run.
    RomListPane(Session& session, Host& host, const CommandGate& gate,
                std::vector<QAction*> operationButtons, QWidget* parent);
    ~RomListPane() override;

    RomListView* ListView1() const { return m_view; }
    RomListModel& Model() const { return *m_model; }
    QMenu* ListViewPopupMenu() const { return m_menu; }

    // What an operation's button and menu item run: the catalogue's function, set from the start;
    // the tests put their own in its place.
    void SetOperation(std::string_view cliName, OperationCommand command);
    // UpdateOperationButtons: the buttons of the operations that have work among the rows.
    void UpdateOperationButtons();

    // The list's side of the busy state.
    void SetBusyState(bool idle, bool scanning);
    // Before events run during work: the rows added so far, as the options allow, and the row
    // to follow.
    void CatchUp();
    void FollowRow(int row, bool operation, bool keepSelection);

    // The list's menu, its items enabled for the selected rows.
    void ListViewPopupMenuPopup();

    // Widths of the columns in RomColumn order; a hidden column's is 0.
    std::array<int, kRomColumnCount> ColumnWidths() const;
    void SetColumnWidths(const std::array<int, kRomColumnCount>& widths);

    // Copies the view's selection into the rows, where the engine reads it.
    void MirrorSelection();

signals:
    // An operation ran (or was given up at its question): files and folders may have changed.
    void operationFinished();

private:
    void BuildMenu();
    QAction* AddMenuItem(std::string_view name, std::string_view caption,
                         std::string_view hint = {});
    // Commands, as the list's header, mouse and menu run them, through the gate.
    void RunOperation(size_t operation, bool selectedOnly);
    void ListView1ColumnClick(int section);
    void ListView1DblClick();
    void ListView1MouseUp(const QPoint& globalPosition);
    void RestoreSelection();
    // After an operation: its items with a problem become the selection, the first one shown.
    void SelectProblemRows(const std::vector<int>& rows);
    void ApplyFollowRow();
    bool ListUpdates() const;

    Session& m_session;
    Host& m_host;
    const CommandGate& m_gate;
    RomListModel* m_model;
    RomListView* m_view;
    QMenu* m_menu = nullptr;
    // All three indexed like Operations().
    std::vector<QAction*> m_buttons;
    std::vector<QAction*> m_menuItems;
    std::vector<OperationCommand> m_operations;

    // The row to select and show, kept until the list next repaints: following each row at
    // once would lay the whole list out again for every file.
    struct PendingFollow {
        int row = -1;
        bool operation = false;
        bool keepSelection = false;
    } m_follow;
    bool m_busyScanning = false;
    // With "Update list" off, rows wait for the end of the work and the view is never redrawn.
    std::optional<ListFreeze> m_busyFreeze;
    // While the list updates during work: when rows were last shown, and how long to wait
    // before they are shown again.
    QElapsedTimer m_sinceShown;
    qint64 m_showEveryMs = 0;
};
