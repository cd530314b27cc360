// The save windows' path fields say where a save goes: each of the three fields of both
// windows tells its own part of the path and, on a line of its own, what the drive letters mean,
// in the tooltip that a pointer resting on it shows.
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

namespace {

const QString DriveHint = QStringLiteral("C: — домашняя папка, Z: — корень");

class SaveHintTest : public MainWindowTest {};

TEST_F(SaveHintTest, EveryPathFieldTellsWhatTheDriveLettersMean)
{
    struct Field {
        const char* name;
        const char* part;  // the first line: the part of the path the field holds
    };
    const Field fields[] = {{"Edit1", "Буква диска"},
                            {"Edit2", "Имя файла; папки разделяются знаком \\ или /"},
                            {"Edit3", "Расширение имени файла"}};
    for (QDialog* window : {form2(), form5()}) {
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        for (const Field& field : fields) {
            SCOPED_TRACE(window->objectName().toStdString() + "." + field.name);
            auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(field.name));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->toolTip(), QString::fromUtf8(field.part) + QLatin1Char('\n') + DriveHint);
            // The pointer resting on the field shows it.
            const QPoint middle = edit->rect().center();
            QHelpEvent help(QEvent::ToolTip, middle, edit->mapToGlobal(middle));
            QApplication::sendEvent(edit, &help);
            EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
            EXPECT_EQ(QToolTip::text(), edit->toolTip());
            QToolTip::hideText();
        }
        // The path the fields show is unchanged.
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("C"));
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("2"));
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("txt"));
        window->hide();
    }
}

}  // namespace
