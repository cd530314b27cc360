#include "app/cursorfile.h"

#include "cursor/anicursor.h"

#include <QDir>

#ifndef TRIVIX_DATA_FROM_PROGRAM
#define TRIVIX_DATA_FROM_PROGRAM "../share/trivix"
#endif

QStringList CursorFileCandidates(const QString& programFolder)
{
    // An unknown folder must not become "." and so the folder the process happens to be in.
    if (programFolder.isEmpty())
        return {};
    const QDir program(programFolder);
    return {program.filePath(QStringLiteral("../Skull.ani")),
            program.filePath(QStringLiteral(TRIVIX_DATA_FROM_PROGRAM "/Skull.ani"))};
}

bool LoadProgramCursor(const QString& programFolder)
{
    for (const QString& candidate : CursorFileCandidates(programFolder))
        if (LoadCursorNumber1(candidate))
            return true;
    LoadCursorNumber1(QString());  // an earlier cursor does not stay in the slot
    return false;
}
