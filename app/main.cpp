#include "workspace/numbertext.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QStringLiteral("Тривикс"));
    ReadDecimalSeparatorFromLocale();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Тривикс"));
    window.show();
    return QApplication::exec();
}
