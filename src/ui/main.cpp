#include <QApplication>
#include <QMessageBox>
#include <cstring>
#include <iostream>

#include "app/program_folders.h"
#include "text/romsift_error.h"
#include "text/window_caption.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/start_arguments.h"

namespace {

const char kUsage[] =
    "usage: romsift [--home DIR] [FOLDER]\n"
    "\n"
    "Opens Romsift's window with FOLDER, or else the folder open at the last close, in the\n"
    "folder pane. A portable copy keeps its databases, settings and log in its program folder:\n"
    "the one --home DIR or ROMSIFT_HOME names, or the program's own folder when Romsift.ini or\n"
    "a file named \"portable\" is there. An installed copy keeps them in the desktop's folders\n"
    "(romsift-cli paths prints them). Qt's own options (-platform NAME, -style NAME) are taken\n"
    "too.\n"
    "\n"
    "      --home DIR  the program folder of a portable copy; first, before FOLDER\n"
    "  -h, --help      show this help and exit\n"
    "      --version   show the version and exit\n";

// The files in use, after a blank line; nothing when they cannot be found (no home folder),
// which the window then reports.
std::string FoldersHelp(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    try {
        return '\n' +
               FoldersInUseText(FindProgramFolders(FromQt(ParseStartArguments(arguments).home)));
    } catch (const RomsiftError&) {
        return {};
    }
}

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
            std::cout << kUsage << FoldersHelp(argc, argv);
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
