// "Задание…" through the main window: its menu item and key, the window made only when first
// opened, the exercise written into the grid as one step, its code bringing back the same grid,
// the journal's section named by it, and refusals that keep the window open.
#include "app/exercisewindow.h"
#include "journal/journalwindow.h"
#include "tests/support/mainwindow_fixture.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using exercises::Kind;

class ExerciseWindowTest : public MainWindowTest {
protected:
    // Ctrl+E in the grid, its window active.
    void openWindow()
    {
        QApplication::setActiveWindow(&form());  // as the window manager does when a dialog closes
        QTest::keyClick(form().ShMatriza, Qt::Key_E, Qt::ControlModifier);
    }

    // Ctrl+E in the grid opens the window; `fill` sets its fields, then OK is clicked. The code
    // the window says it made, empty where it made none.
    QString make(const std::function<void(ExerciseWindow&)>& fill)
    {
        QString code;
        const bool opened = runModal([&] { openWindow(); },
                                     [&](QWidget* modal) {
                                         auto* window = qobject_cast<ExerciseWindow*>(modal);
                                         ASSERT_NE(window, nullptr);
                                         fill(*window);
                                         click(window->okButton);
                                         code = window->lastCode->text().section(QLatin1Char(' '), -1);
                                     });
        EXPECT_TRUE(opened);
        return code;
    }

    QString journalText()
    {
        QApplication::setActiveWindow(&form());
        QTest::keyClick(form().ShMatriza, Qt::Key_J, Qt::ControlModifier);
        auto* window = form().findChild<JournalWindow*>();
        if (window == nullptr)
            return {};
        click(window->copyText);
        window->close();
        return QApplication::clipboard()->text();
    }
};

TEST_F(ExerciseWindowTest, TheMenuItemFollowsTheJournalWithCtrlE)
{
    const QList<QAction*> items = form().MainMenu1->actions();
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[2]->objectName(), QStringLiteral("N4"));
    EXPECT_EQ(items[3]->objectName(), QStringLiteral("N5"));
    EXPECT_EQ(items[3]->text(), QString::fromUtf8("Задание…"));
    EXPECT_EQ(items[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    // Nothing of the window exists before it is opened.
    EXPECT_EQ(form().findChild<ExerciseWindow*>(), nullptr);
}

TEST_F(ExerciseWindowTest, OpensAtTheCurrentSizeAndWritesTheExerciseAsOneStep)
{
    ws().writeValue(Spin::aa, 5);
    ws().writeValue(Spin::bb, 2);
    setCell(1, 1, QStringLiteral("abc"));
    const QStringList before = visibleCells();
    int sizeShown = 0;
    const QString code = make([&](ExerciseWindow& w) {
        sizeShown = w.sizeBox->value();
        w.kindBox->setCurrentIndex(static_cast<int>(Kind::Swap));
    });
    EXPECT_EQ(sizeShown, 5);  // the number of columns
    const std::optional<exercises::Parameters> p = exercises::ParseCode(code);
    ASSERT_TRUE(p.has_value()) << code.toStdString();
    EXPECT_EQ(p->size, 5);
    EXPECT_EQ(p->kind, Kind::Swap);
    EXPECT_EQ(ws().value(Spin::aa), 5);
    EXPECT_EQ(ws().value(Spin::bb), 5);
    const exercises::Exercise e = exercises::Generate(*p);
    QStringList expected;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            expected << QString::fromStdString(e.a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get_str());
    EXPECT_EQ(visibleCells(), expected);
    // One undo brings back the sizes and the cells.
    QApplication::setActiveWindow(&form());
    QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ws().value(Spin::aa), 5);
    EXPECT_EQ(ws().value(Spin::bb), 2);
    EXPECT_EQ(visibleCells(), before);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExerciseWindowTest, ItsCodeBringsBackTheSameGridAndNamesTheJournalsSection)
{
    const QString code = make([](ExerciseWindow& w) {
        w.sizeBox->setValue(4);
        w.kindBox->setCurrentIndex(static_cast<int>(Kind::Fractions));
        w.boundBox->setValue(12);
        w.detTyped->setChecked(true);
        w.detBox->setValue(-6);
    });
    EXPECT_TRUE(code.contains(QStringLiteral("4FM12D-6-"))) << code.toStdString();
    const QStringList made = visibleCells();
    click(form().Button4);  // "Сбросить всё"
    ASSERT_NE(visibleCells(), made);
    make([&](ExerciseWindow& w) {
        EXPECT_TRUE(w.codeEdit->text().isEmpty());  // a new opening starts without a code
        w.kindBox->setCurrentIndex(static_cast<int>(Kind::Whole));  // the code decides, not the fields
        QTest::keyClicks(w.codeEdit, code.toLower());
    });
    EXPECT_EQ(visibleCells(), made);
    click(form().Button9);  // "Подобрать"
    EXPECT_TRUE(journalText().contains(QString::fromUtf8("==\nЗадание ") + code + QStringLiteral("\nA =\n"))) << journalText().toStdString();
}

TEST_F(ExerciseWindowTest, ARefusedCodeOrDeterminantIsSaidAndTheWindowStaysOpen)
{
    struct Case {
        const char* what;
        std::function<void(ExerciseWindow&)> fill;
    };
    const Case cases[] = {
        {"no code", [](ExerciseWindow& w) { w.codeEdit->setText(QStringLiteral("4-W-7F2A")); }},
        {"a newer version", [](ExerciseWindow& w) { w.codeEdit->setText(QStringLiteral("9-4W-7F2A")); }},
        {"a prime beyond the bound", [](ExerciseWindow& w) {
             w.detTyped->setChecked(true);
             w.detBox->setValue(13);
         }},
        {"a long pasted text", [](ExerciseWindow& w) { w.codeEdit->setText(QString(5000, QLatin1Char('W')) + QStringLiteral("1-4W-7F2A")); }},
        {"control characters", [](ExerciseWindow& w) { w.codeEdit->setText(QStringLiteral("1-4W-7F2A\x07\x1b[2J")); }},
        {"a Greek alpha", [](ExerciseWindow& w) { w.codeEdit->setText(QString::fromUtf8("1-4W-7F2\u0391")); }},
        {"right to left", [](ExerciseWindow& w) { w.codeEdit->setText(QString::fromUtf8("\u202E1-4W-7F2A")); }},
    };
    for (const Case& c : cases) {
        const QStringList before = visibleCells();
        const int errorsBefore = static_cast<int>(errors().size());
        bool stayed = false;
        runModal([&] { openWindow(); },
                 [&](QWidget* modal) {
                     auto* window = qobject_cast<ExerciseWindow*>(modal);
                     ASSERT_NE(window, nullptr);
                     c.fill(*window);
                     click(window->okButton);
                     stayed = window->isVisible();
                     click(window->cancelButton);
                 });
        EXPECT_TRUE(stayed) << c.what;
        EXPECT_EQ(static_cast<int>(errors().size()), errorsBefore + 1) << c.what;
        if (static_cast<int>(errors().size()) > errorsBefore) {
            EXPECT_LE(errors().back().size(), 200) << c.what;  // the message stays a line
        }
        EXPECT_EQ(visibleCells(), before) << c.what;
    }
}

// "Сохранить лист…" saves the class set in the form asked for; the key of its first exercise is
// the journal of the same exercise typed in by its code and worked with the main window's
// buttons, a row swapped up where a pivot is 0.
TEST_F(ExerciseWindowTest, TheWorksheetsKeyIsTheJournalOfItsExerciseWorkedInTheWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto previous = ExerciseWindow::SetWorksheetPathAsker([&](QWidget*, bool* latex) {
        *latex = false;
        return folder.filePath(QStringLiteral("class.txt"));
    });
    QString firstCode;
    runModal([&] { openWindow(); }, [&](QWidget* modal) {
        auto* w = qobject_cast<ExerciseWindow*>(modal);
        ASSERT_NE(w, nullptr);
        w->sizeBox->setValue(4);
        w->kindBox->setCurrentIndex(static_cast<int>(Kind::Swap));
        w->stepsBox->setChecked(true);
        EXPECT_EQ(w->countBox->value(), 10);
        click(w->worksheetButton);
        EXPECT_TRUE(w->isVisible());  // the window stays for more
        EXPECT_TRUE(w->lastCode->text().contains(QStringLiteral("class.txt"))) << w->lastCode->text().toStdString();
        click(w->cancelButton);
    });
    ExerciseWindow::SetWorksheetPathAsker(previous);
    QFile file(folder.filePath(QStringLiteral("class.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    const QRegularExpression title(QStringLiteral("== Задание 1 \\(код (1-4S-[0-9A-F]{4})\\) ==\n"));
    const QRegularExpressionMatch first = title.match(sheet, sheet.indexOf(QLatin1Char('\f')));
    ASSERT_TRUE(first.hasMatch()) << sheet.toStdString();
    firstCode = first.captured(1);
    EXPECT_EQ(sheet.count(QStringLiteral("(код 1-4S-")), 20);  // ten exercises, ten answers
    const qsizetype end = sheet.indexOf(QStringLiteral("== Задание 2 "), first.capturedEnd());
    const QString answer = sheet.mid(first.capturedEnd(), end - first.capturedEnd());
    ASSERT_TRUE(answer.startsWith(QStringLiteral("det A = "))) << answer.toStdString();
    const QString key = answer.mid(answer.indexOf(QStringLiteral("\n\n")) + 2).trimmed();

    // The same exercise by its code, worked in the window.
    make([&](ExerciseWindow& w) { w.codeEdit->setText(firstCode); });
    for (int n = ws().value(Spin::bb); n > 1; --n) {
        int pivot = 1;
        while (pivot <= n && cell(1, pivot) == QStringLiteral("0"))
            ++pivot;
        ASSERT_LE(pivot, n);
        if (pivot != 1) {
            ws().writeValue(Spin::men1, 1);
            ws().writeValue(Spin::men2, pivot);
            click(form().Button2);
        }
        click(form().Button9);
        click(form().Button1);
        click(form().Button3);
    }
    EXPECT_EQ(journalText().trimmed(), key);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
