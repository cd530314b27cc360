#include "app/displaycheck.h"
#include "app/startup.h"
#include "workspace/checked.h"
#include "workspace/numbertext.h"
#include "workspace/picture.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const std::string missing = MissingDisplayMessage(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    checked::SetEnvironment();
    // The title stands for the program; no display name, so that window captions stay exactly
    // as the windows set them, with nothing appended.
    QApplication::setApplicationName(QStringLiteral("Тривикс"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral("trivix"));
    ReadDecimalSeparatorFromLocale();
    InstallFontSubstitutions();
    InstallTranslations();
    ProgramWindows windows = CreateWindows();
    windows.form1->show();
    // The program's icon, for the windows without one of their own (the message boxes), once
    // the main window is up: showing it then hands the window system only its own life ring.
    QApplication::setWindowIcon(WindowPicture(QStringLiteral(":/trivix")));
    return QApplication::exec();
}
