#pragma once

// The start of a drawing tool of the build (resources/predraw.cpp, packaging/svgtopng.cpp):
// the pictures' texts need fonts, so a GUI application, but no display; and a build as root has
// no session folder, so a private one keeps Qt from warning about it.
//   DrawingToolEnvironment environment;
//   QGuiApplication application(argc, argv);

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

class DrawingToolEnvironment {
public:
    DrawingToolEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeFolder_.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder_.path()));
    }

private:
    QTemporaryDir runtimeFolder_;
};
