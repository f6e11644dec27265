#include <QApplication>
#include <QMessageBox>
#include <cstring>
#include <iostream>

#include "app/program_folders.h"
#include "base/romsift_error.h"
#include "base/window_caption.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/start_arguments.h"

namespace {

const char kUsage[] =
    "usage: romsift [FOLDER]\n"
    "\n"
    "Opens Romsift's window with FOLDER, or else the folder open at the last close, in the\n"
    "folder pane. The databases, settings and log live in the program folder: the folder of\n"
    "the program, or the one ROMSIFT_HOME names. Qt's own options (-platform NAME, -style NAME)\n"
    "are taken too.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the window system is reached, so they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "romsift " << kProgramVersion << '\n';
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        }
    }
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
