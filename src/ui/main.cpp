#include <QApplication>

#include "app/program_folder.h"
#include "ui/main_window.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Romsift");
    MainWindow window(ProgramFolder(), QApplication::arguments().mid(1));
    window.show();
    return QApplication::exec();
}
