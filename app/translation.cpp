/*
 * Walks the user's languages in order, probes the folder for a matching file, then loads it
 * together with Qt's own texts for that language. Successful loads go into one shared list, which
 * RemoveTranslations empties; without that call before a second install, the earlier translators
 * stay active.
 */
#include "app/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QTranslator>

#ifndef TRIVIX_DATA_FROM_PROGRAM
#define TRIVIX_DATA_FROM_PROGRAM "../share/trivix"
#endif

namespace {

const QString OwnLanguage = QStringLiteral("ru");

QList<QPointer<QTranslator>>& Installed()
{
    // The application owns the translators as their parent and may delete them first; the QPointer
    // then reads null, and deleting null does nothing.
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

bool Install(const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed().append(translator);
    return true;
}

}  // namespace

QString TranslationLanguage(const QStringList& uiLanguages, const std::function<bool(const QString&)>& available)
{
    for (const QString& asked : uiLanguages) {
        QString name = asked;
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (name.compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0 || name.isEmpty())
            continue;
        if (name.section(QLatin1Char('_'), 0, 0).compare(OwnLanguage, Qt::CaseInsensitive) == 0)
            return QString();
        // Drops the last part each round: "zh-Hant-TW" is tried as zh_Hant_TW, zh_Hant, then zh,
        // before the next language gets its turn.
        for (;;) {
            if (available(name))
                return name;
            const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
            if (cut < 0)
                break;
            name.truncate(cut);
        }
    }
    return QString();
}

QString TranslationFolder(const QString& programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(TRIVIX_DATA_FROM_PROGRAM "/translations")));
}

QString InstallTranslationsFor(const QStringList& uiLanguages, const QString& folder)
{
    const QString language = TranslationLanguage(uiLanguages, [&folder](const QString& name) {
        return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("trivix_%1.qm").arg(name)));
    });
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A file that exists but fails to load also ends here, and no later language is tried.
    if (language.isEmpty() || !Install(QStringLiteral("trivix_") + language, folder)) {
        Install(QStringLiteral("qtbase_") + OwnLanguage, qtFolder);
        return QString();
    }
    // Qt's own texts where it has them for the language; English is Qt's own language.
    Install(QStringLiteral("qtbase_") + language, qtFolder);
    return language;
}

void RemoveTranslations()
{
    // Destroying a QTranslator also takes it out of the application, so removeTranslator isn't
    // needed.
    for (const QPointer<QTranslator>& translator : std::as_const(Installed()))
        delete translator.data();
    Installed().clear();
}
