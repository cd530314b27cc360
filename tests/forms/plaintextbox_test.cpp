#include "forms/plaintextbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace {

// What Ctrl+C on the whole text of the box puts on the clipboard: its formats and its text.
// The box is not shown: Qt's line breaking of a box not laid out as the program's are would
// take minutes over a line of a megabyte.
std::pair<QStringList, QString> CopyAll(QPlainTextEdit& box, const QString& text)
{
    box.setPlainText(text);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return {data != nullptr ? data->formats() : QStringList(), data != nullptr ? data->text() : QString()};
}

// Qt's own box took 288 s to offer the copy of these 2 MiB (release build): its HTML and
// OpenDocument forms are written when any form is asked for.
TEST(PlainTextBox, CopiesPlainTextOnlyTheTextQtsOwnBoxCopies)
{
    const QString texts[] = {
        QStringLiteral("1 2"),
        QStringLiteral("первая строка\nвторая\u00a0строка\t3\n\nпосле пустой"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QPlainTextEdit qts;
        const auto [qtFormats, qtText] = CopyAll(qts, text);
        ASSERT_TRUE(qtFormats.contains(QStringLiteral("text/html")));
        PlainTextBox box;
        const auto [formats, copied] = CopyAll(box, text);
        EXPECT_EQ(formats, QStringList{QStringLiteral("text/plain")});
        EXPECT_EQ(copied, qtText);
    }
    const QString megabytes = QString(1 << 20, QLatin1Char('7')) + QLatin1Char('\n') + QString(1 << 20, QLatin1Char('8'));
    PlainTextBox box;
    const auto [formats, copied] = CopyAll(box, megabytes);
    EXPECT_EQ(formats, QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(copied, megabytes);
}

}  // namespace
