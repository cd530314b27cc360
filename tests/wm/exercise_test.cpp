// "Задание…" driven as a person drives it, with keys and clicks that come from the X server
// (xdotool) while the windows' event loops run: an exercise made with a typed determinant, its
// code typed back after "Сбросить всё" gives the same grid, the grid worked to 1 × 1 with the
// buttons, and the journal's det A is the one asked for. Run by ctest through
// tools/with-window-manager.sh.
#include "app/exercisewindow.h"
#include "app/tform1.h"
#include "journal/journalwindow.h"
#include "tests/support/xserver.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class RealExerciseTest : public XServerTest {
public:
    // Ctrl+E from the X server; `drive` gets the exercise window once it is open (inside its
    // modal loop) and must close it. False where it did not open within 10 s.
    bool withExerciseWindow(const std::function<void(ExerciseWindow&)>& drive)
    {
        bool opened = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<ExerciseWindow*>(QApplication::activeModalWidget());
            if (window == nullptr || opened || !window->isActiveWindow())
                return;
            opened = true;
            poll.stop();
            drive(*window);
        });
        poll.start();
        click(form().ShMatriza);
        keys({QStringLiteral("ctrl+e")});
        const bool closed = QTest::qWaitFor([&] { return opened && QApplication::activeModalWidget() == nullptr; }, 20000);
        return closed && QTest::qWaitForWindowActive(&form());
    }
};

TEST_F(RealExerciseTest, MadeTypedBackAndWorkedTheJournalFindsTheDeterminantAskedFor)
{
    QString code;
    ASSERT_TRUE(withExerciseWindow([&](ExerciseWindow& w) {
        ASSERT_TRUE(w.sizeBox->hasFocus());
        keys({QStringLiteral("ctrl+a")});
        type(QStringLiteral("4"));
        click(w.detTyped);
        click(w.detBox);
        keys({QStringLiteral("ctrl+a"), QStringLiteral("minus"), QStringLiteral("6")});
        click(w.okButton);
        code = w.lastCode->text().section(QLatin1Char(' '), -1);
    }));
    ASSERT_TRUE(code.startsWith(QStringLiteral("1-4WD-6-"))) << code.toStdString();
    ASSERT_EQ(ws().value(Spin::aa), 4);
    ASSERT_EQ(ws().value(Spin::bb), 4);
    const QStringList made = visibleCells();

    click(form().Button4);  // "Сбросить всё"
    ASSERT_NE(visibleCells(), made);
    ASSERT_TRUE(withExerciseWindow([&](ExerciseWindow& w) {
        click(w.codeEdit);
        type(code.toLower());
        keys({QStringLiteral("Return")});  // OK is the window's default button
    }));
    EXPECT_EQ(ws().value(Spin::aa), 4);
    EXPECT_EQ(visibleCells(), made);

    // "Подобрать", "Вычислить", "Засунуть ответ в матрицу =>" down to 1 × 1.
    for (int n = 4; n > 1; --n) {
        click(form().Button9);
        click(form().Button1);
        click(form().Button3);
    }
    ASSERT_EQ(ws().value(Spin::bb), 1);
    keys({QStringLiteral("ctrl+j")});
    auto* journal = form().findChild<JournalWindow*>();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
    click(journal->copyText);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Задание ") + code + QStringLiteral("\nA =\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\ndet A = -6\n"))) << text.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
