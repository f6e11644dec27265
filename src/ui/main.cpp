#include <QApplication>

#include "app/program_folder.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/start_arguments.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Romsift");
    const StartArguments start = ParseStartArguments(QApplication::arguments().mid(1));
    MainWindow window(ProgramFolder(FromQt(start.home)), start.rest);
    window.show();
    return QApplication::exec();
}
