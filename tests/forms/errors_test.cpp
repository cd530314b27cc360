#include "forms/errorbox.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include <cstdlib>
#include <stdexcept>
#include <QTest>
#include <QTimer>

namespace {

TEST(ErrorBox, PeriodRule)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"I/O error 7", "I/O error 7."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"ends with a period.", "ends with a period."},
        {"ends with a blank ", "ends with a blank "},
        {"ends with a minus -", "ends with a minus -"},
        {"ends with a quote '", "ends with a quote '"},
        {"ends with a slash /", "ends with a slash /."},
        {"ends with a colon :", "ends with a colon :."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(ErrorBox, GuardShowsTheErrorAndTheProgramGoesOn)
{
    QStringList shown;
    const ErrorPresenter previous = SetErrorPresenter([&](const QString& text) { shown << text; });
    int reached = 0;
    Guarded([&] {
        reached = 1;
        throw ZeroDivideError();
    });
    Guarded([&] { reached = 2; });
    SetErrorPresenter(previous);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Floating point division by zero.")});
}

TEST(ErrorBox, GuardShowsAnyOtherExceptionInsteadOfLettingItThrough)
{
    QStringList shown;
    const ErrorPresenter previous = SetErrorPresenter([&](const QString& text) { shown << text; });
    Guarded([] { throw std::out_of_range("index out of range"); });
    SetErrorPresenter(previous);
    EXPECT_EQ(shown, QStringList{QStringLiteral("index out of range.")});
}

// The real box: stop icon, the program's title, one OK button, and the text exactly as it is,
// even when a typed cell text looks like markup.
TEST(ErrorBox, StandardBoxShowsTheTextAsItIs)
{
    const ErrorPresenter previous = SetErrorPresenter({});
    const ConvertError error = ConvertError::NotAFloat(QStringLiteral("<b>1</b>"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            if (modal != nullptr)
                modal->close();
            return;
        }
        seen = true;
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Тривикс"));
        EXPECT_EQ(box->text(), QStringLiteral("'<b>1</b>' is not a valid floating point value."));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->buttons().size(), 1);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ErrorBox(error);
    SetErrorPresenter(previous);
    EXPECT_TRUE(seen);
}

// A message that quotes a cell of a megabyte shows its two ends around "…" in the box, at once;
// a text of 401 characters is shown whole, and a character is never split at the cut.
TEST(ErrorBox, StandardBoxShowsTheEndsOfALongText)
{
    const ErrorPresenter previous = SetErrorPresenter({});
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    const struct {
        QString cell;
        QString shown;
    } cases[] = {
        {QString(1 << 20, QLatin1Char('7')),
         QLatin1Char('\'') + QString(199, QLatin1Char('7')) + QChar(0x2026) + QString(162, QLatin1Char('7')) +
             QStringLiteral("' is not a valid floating point value.")},
        {QString(361, QLatin1Char('5')),  // 401 characters with the quotes and the words
         QLatin1Char('\'') + QString(361, QLatin1Char('5')) + QStringLiteral("' is not a valid floating point value.")},
        {QString(98, QLatin1Char('1')) + emoji.repeated(500) + QLatin1Char('1'),  // a cut would fall inside one on each side
         QLatin1Char('\'') + QString(98, QLatin1Char('1')) + emoji.repeated(50) + QChar(0x2026) + emoji.repeated(80) +
             QStringLiteral("1' is not a valid floating point value.")},
    };
    for (const auto& [cell, shown] : cases) {
        SCOPED_TRACE(cell.size());
        QString seen;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                seen = box->text();
            if (modal != nullptr)
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        ErrorBox(ConvertError::NotAFloat(cell));
        EXPECT_EQ(seen, shown);
    }
    SetErrorPresenter(previous);
}

// The box stands in the middle of its screen, its frame included: Qt's own guess of a frame
// it does not know put it 40 px too high and 10 px too far left.
TEST(ErrorBox, StandardBoxStandsInTheMiddleOfTheScreen)
{
    const ErrorPresenter previous = SetErrorPresenter({});
    QRect frame;
    QRect area;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        frame = box->frameGeometry();
        area = box->screen()->availableGeometry();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ErrorBox(OverflowError());
    SetErrorPresenter(previous);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << frame.x() << ", " << frame.y() << " " << frame.width() << " x " << frame.height() << " in " << area.width() << " x " << area.height();
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1) << frame.x() << ", " << frame.y() << " " << frame.width() << " x " << frame.height() << " in " << area.width() << " x " << area.height();
}

}  // namespace
