#include "ui/operation_commands.h"

#include "ops/delete_duplicates.h"
#include "ops/fix_roms.h"
#include "ops/remove_from_list.h"
#include "ops/rename_roms.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

void ConnectOperations(MainWindow& window)
{
    using Operation = MainWindow::Operation;
    Session& session = window.AppSession();
    Host& host = window.WindowHost();
    window.SetOperation(Operation::Rename, [&session, &host](bool selectedOnly) { RenameRoms(session, host, selectedOnly); });
    window.SetOperation(Operation::DeleteDuplicates,
                        [&session, &host](bool selectedOnly) { DeleteDuplicates(session, host, selectedOnly); });
    window.SetOperation(Operation::Fix, [&session, &host](bool selectedOnly) { FixRoms(session, host, selectedOnly); });
    window.SetOperation(Operation::RemoveFromList, [&session, &host](bool) { RemoveFromList(session, host); });
}
