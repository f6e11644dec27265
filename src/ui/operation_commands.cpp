/*
 * Binds the engine's runnable operations to the window by command name, so that triggering one
 * runs it on the session, with list repainting held back when it asks for that.
 */
#include "ui/operation_commands.h"

#include "ops/operation.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/rom_list_view.h"

void ConnectOperations(MainWindow& window)
{
    Session& session = window.AppSession();
    Host& host = window.WindowHost();
    RomListView& list = *window.ListView1();
    for (const Operation& operation : Operations()) {
        if (!operation.run) continue;
        // The handler outlives this call and captures by reference, so the session, host, list and
        // operation entry must outlast it.
        window.SetOperation(operation.cliName, [&session, &host, &list, &operation](bool selected) {
            const bool pause = operation.repaint == ListRepaint::AtTheEnd ||
                               (operation.repaint == ListRepaint::AtTheEndUnlessAsked &&
                                !session.options.updateDuringOperations);
            const ListFreeze repaintAtTheEnd(list, pause);
            operation.run(session, host, selected);
        });
    }
}
