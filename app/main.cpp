#include "app/displaycheck.h"
#include "app/startup.h"
#include "dialogs/textfile.h"
#include "workspace/checked.h"
#include "workspace/numbertext.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const std::string missing = MissingDisplayMessage(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    checked::SetEnvironment();
    IgnoreWriteSignals();
    // The title stands for the program; no display name, so that window captions stay exactly
    // as the windows set them, with nothing appended.
    QApplication::setApplicationName(QStringLiteral("Тривикс"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral("trivix"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trivix")));
    ReadDecimalSeparatorFromLocale();
    InstallFontSubstitutions();
    InstallTranslations();
    ProgramWindows windows = CreateWindows();
    windows.form1->show();
    return QApplication::exec();
}
