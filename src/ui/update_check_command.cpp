/*
 * Connects the menu item to the update check, or disables it with a hint when there is no page
 * address.
 */
#include "ui/update_check_command.h"

#include <QAction>

#include "reports/update_check.h"
#include "ui/main_window.h"
#include "ui/options_menu.h"
#include "ui/qt_host.h"

void ConnectUpdateCheck(MainWindow& window, const std::string& pageAddress)
{
    QAction* item = window.Options()->Action(OptionsMenu::Item::Checkforupdate1);
    if (pageAddress.empty()) {
        item->setEnabled(false);
        item->setStatusTip(
            "No update page is set: add \"Update page=\" and its address to the [Links] section "
            "of Romsift.ini");
        return;
    }
    item->setEnabled(true);
    // The address is captured by copy because the lambda outlives this call. With the window as
    // context object, the connection ends when the window is destroyed.
    QObject::connect(item, &QAction::triggered, &window, [&window, pageAddress] {
        CheckForUpdate(window.AppSession(), window.WindowHost(), pageAddress);
    });
}
