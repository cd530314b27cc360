/*
 * Checks for a display, then prepares the application and runs its windows.
 */
#include "app/displaycheck.h"
#include "app/startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const std::string missing = MissingDisplayMessage(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    PrepareApplication();
    // Declared after the application, so the windows are destroyed before it.
    ProgramWindows windows = CreateWindows();
    ShowMainWindow(*windows.form1);
    return QApplication::exec();
}
