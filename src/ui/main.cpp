#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Romsift");
    QMainWindow window;
    window.setWindowTitle("Romsift");
    window.show();
    return QApplication::exec();
}
