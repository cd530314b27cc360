#include "app/cursorfile.h"

#include <QDir>
#include <QFileInfo>

#ifndef TRIVIX_DATA_FROM_PROGRAM
#define TRIVIX_DATA_FROM_PROGRAM "../share/trivix"
#endif

QString CursorFilePath(const QString& workingFolder, const QString& programFolder)
{
    const QString besideWorkingFolder = QDir(workingFolder).filePath(QStringLiteral("../Skull.ani"));
    if (QFileInfo::exists(besideWorkingFolder))
        return besideWorkingFolder;
    if (!programFolder.isEmpty()) {
        const QString installed =
            QDir(programFolder).filePath(QStringLiteral(TRIVIX_DATA_FROM_PROGRAM "/Skull.ani"));
        if (QFileInfo::exists(installed))
            return installed;
    }
    return besideWorkingFolder;
}
