#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PrepareApplication();
    ProgramWindows windows = CreateWindows();
    windows.form1->show();
    return QApplication::exec();
}
