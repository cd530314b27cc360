// Qt's own texts come in Russian, like the rest of the program.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace {

TEST(Translations, StandardMenusSpeakRussian)
{
    InstallTranslations();
    QLineEdit field;
    field.setText(QStringLiteral("1"));
    field.selectAll();
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Копировать\tCtrl+C"))) << texts.join(QLatin1Char('|')).toStdString();
}

}  // namespace
