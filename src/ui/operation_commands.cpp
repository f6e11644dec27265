#include "ui/operation_commands.h"

#include "ops/operation.h"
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
    Session& session = window.AppSession();
    Host& host = window.WindowHost();
    QWidget* list = window.ListView1();
    for (const Operation& operation : Operations()) {
        if (!operation.run) continue;
        window.SetOperation(operation.cliName, [&session, &host, list, &operation](bool selected) {
            const bool pause = operation.repaint == ListRepaint::AtTheEnd ||
                               (operation.repaint == ListRepaint::AtTheEndUnlessAsked &&
                                !session.options.updateDuringOperations);
            const ListRepaintPause repaintAtTheEnd(list, pause);
            operation.run(session, host, selected);
        });
    }
}
