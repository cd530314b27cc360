#pragma once

// The program's texts are written in Russian, its messages of errors in English; a translation
// is a Qt translation file trivix_<language>.qm in the "translations" folder of the data folder
// (<prefix>/share/trivix/translations beside <prefix>/bin/trivix, and the same place in the
// build tree, share/trivix/translations beside bin/).

#include <QString>
#include <QStringList>

#include <functional>

// The language whose translation to load, of the languages the user's locale asks for in their
// order (QLocale::uiLanguages()): the first one that has a translation, each also tried without
// its region and script; none when Russian, the program's own language, comes first, or when
// no language asked for has one. `available` tells whether trivix_<name>.qm exists.
//   TranslationLanguage({"en-GB", "en-Latn-GB"}, has en)         -> "en"
//   TranslationLanguage({"de-DE", "de", "en-US", "en"}, has en)   -> "en"
//   TranslationLanguage({"ru-RU", "ru-Cyrl-RU", "ru"}, any)       -> "" (nothing looked up)
//   TranslationLanguage({"de", "ru", "en"}, has en)               -> ""
//   TranslationLanguage({"C"}, any)                               -> ""
QString TranslationLanguage(const QStringList& uiLanguages, const std::function<bool(const QString&)>& available);

// The folder of the translations for a program in `programFolder`.
QString TranslationFolder(const QString& programFolder);

// Installs the program's translation for `uiLanguages` from `folder` with Qt's own texts for the
// same language (qtbase_<language>.qm of Qt's translations); without a translation, Qt's own
// texts in Russian, like the rest of the program. Returns the language installed, or "".
QString InstallTranslationsFor(const QStringList& uiLanguages, const QString& folder);

// Takes away every translation installed by InstallTranslationsFor.
void RemoveTranslations();
