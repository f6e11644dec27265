#include <QApplication>
#include <QMessageBox>

#include "app/program_folders.h"
#include "base/romsift_error.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/start_arguments.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Romsift");
    // So that the desktop shows the window with its entry's icon and name.
    QApplication::setDesktopFileName(ROMSIFT_APP_ID);
    const StartArguments start = ParseStartArguments(QApplication::arguments().mid(1));
    ProgramFolders folders;
    try {
        folders = FindProgramFolders(FromQt(start.home));
    } catch (const RomsiftError& error) {
        QMessageBox::critical(nullptr, "Error!", QString::fromUtf8(error.what()));
        return 1;
    }
    MainWindow window(folders, start.rest);
    window.show();
    return QApplication::exec();
}
