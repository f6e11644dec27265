#include "ui/operation_commands.h"

#include "ops/delete_duplicates.h"
#include "ops/fix_roms.h"
#include "ops/remove_from_list.h"
#include "ops/rename_roms.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/rom_list_view.h"

namespace {

// The rom list stops repainting while the work changes its rows and repaints once at the end.
// An inner freeze (the busy state's, when "Update list" is off) leaves the view as it found it.
class ListRepaintPause final {
public:
    ListRepaintPause(QWidget* list, bool pause)
        : m_list(pause && list->updatesEnabled() ? list : nullptr)
    {
        if (m_list) m_list->setUpdatesEnabled(false);
    }
    ~ListRepaintPause()
    {
        if (m_list) m_list->setUpdatesEnabled(true);
    }
    ListRepaintPause(const ListRepaintPause&) = delete;
    ListRepaintPause& operator=(const ListRepaintPause&) = delete;

private:
    QWidget* m_list;
};

}  // namespace

void ConnectOperations(MainWindow& window)
{
    using Operation = MainWindow::Operation;
    Session& session = window.AppSession();
    Host& host = window.WindowHost();
    QWidget* list = window.ListView1();
    // Renaming never lets the window redraw, so the list shows the new names all at once.
    window.SetOperation(Operation::Rename, [&session, &host, list](bool selectedOnly) {
        const ListRepaintPause pause(list, true);
        RenameRoms(session, host, selectedOnly);
    });
    window.SetOperation(Operation::DeleteDuplicates, [&session, &host, list](bool selectedOnly) {
        const ListRepaintPause pause(list, true);
        DeleteDuplicates(session, host, selectedOnly);
    });
    window.SetOperation(Operation::Fix, [&session, &host](bool selectedOnly) {
        FixRoms(session, host, selectedOnly);
    });
    window.SetOperation(Operation::RemoveFromList, [&session, &host, list](bool) {
        const ListRepaintPause pause(list, !session.options.updateDuringOperations);
        RemoveFromList(session, host);
    });
}
