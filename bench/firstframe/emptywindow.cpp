// The yardstick of the program's start-up: an empty Qt main window with the main window's
// client size and place, shown and left to the event loop, and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setGeometry(241, 325, 1013, 430);
    window.show();
    return QApplication::exec();
}
