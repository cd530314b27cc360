// Pastes on a real X server from a clipboard owner that answers one request and exits, as many
// programs do when they quit: whatever asks the owner a second time finds it gone. Every field
// a person pastes into keeps what it read and pastes that, or pastes nothing, and the program
// goes on. Run by ctest through tools/with-x-server.sh, which starts the server.
#include "app/tform1.h"
#include "tests/support/contextmenu.h"
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const char* ModeName(QClipboard::Mode mode) { return mode == QClipboard::Selection ? "primary" : "clipboard"; }

// `xclip -quiet -selection clipboard -loops 1 -i` with `text` on its input: it owns the
// clipboard (or the primary selection) until it has served one request, then exits.
class OneShotOwner {
public:
    OneShotOwner(const QString& text, QClipboard::Mode mode)
    {
        QSignalSpy changed(QApplication::clipboard(), &QClipboard::changed);
        process_.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                                 QString::fromLatin1(ModeName(mode)), QStringLiteral("-loops"),
                                                 QStringLiteral("1"), QStringLiteral("-i")});
        if (!process_.waitForStarted(5000))
            return;
        process_.write(text.toUtf8());
        process_.closeWriteChannel();
        // The server tells the program when another one takes the selection.
        // A change the program made itself shortly before may still be on its way: the owner
        // has the selection once the program no longer holds it.
        const QClipboard* clipboard = QApplication::clipboard();
        const auto programOwns = [&] {
            return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
        };
        bool told = false;
        for (int i = 0; i < 100 && !owns_; ++i) {
            for (const QList<QVariant>& args : changed)
                told = told || args.at(0).value<QClipboard::Mode>() == mode;
            owns_ = told && !programOwns();
            if (!owns_)
                changed.wait(50);
        }
    }
    ~OneShotOwner()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }
    OneShotOwner(const OneShotOwner&) = delete;
    OneShotOwner& operator=(const OneShotOwner&) = delete;

    bool owns() const { return owns_; }

private:
    QProcess process_;
    bool owns_ = false;
};

class LeavingOwnerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through tools/with-x-server.sh";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            << "xclip is not installed (tools/deps.sh installs it)";
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    QPlainTextEdit* memo() { return form().Memo1; }

    // Hands `text` to a one-shot owner of the selection `mode`, runs `paste`, and lets the
    // owner go. Returns whether the owner took the selection.
    static bool WithOwner(const QString& text, QClipboard::Mode mode, const std::function<void()>& paste)
    {
        const OneShotOwner owner(text, mode);
        if (!owner.owns())
            return false;
        paste();
        QApplication::processEvents();
        return true;
    }
};

// The ways into the answer window's paste. Each asks the owner for the text once and pastes
// that answer whole (the menu, when it opens, asks only which kinds of data there are).
TEST_F(LeavingOwnerTest, TheAnswerWindowPastesWhatTheOwnerAnsweredOnce)
{
    struct Way {
        const char* name;
        QClipboard::Mode mode;
        std::function<void(QPlainTextEdit*)> paste;
    };
    const Way ways[] = {
        {"Ctrl+V", QClipboard::Clipboard,
         [](QPlainTextEdit* memo) { QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard,
         [](QPlainTextEdit* memo) { QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"middle button", QClipboard::Selection,
         [](QPlainTextEdit* memo) {
             QTest::mouseClick(memo->viewport(), Qt::MiddleButton, {}, QPoint(memo->viewport()->width() - 4, 4));
         }},
        {"context menu", QClipboard::Clipboard, [](QPlainTextEdit* memo) {
             EXPECT_TRUE(PasteFromContextMenu(memo, [] {}));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        memo()->setPlainText(QStringLiteral("1 | "));
        memo()->moveCursor(QTextCursor::End);
        QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, QPoint(memo()->viewport()->width() - 4, 4));
        ASSERT_TRUE(memo()->hasFocus());
        ASSERT_TRUE(WithOwner(QStringLiteral("abc"), way.mode, [&] { way.paste(memo()); }))
            << "xclip did not take the " << ModeName(way.mode) << " selection";
        EXPECT_EQ(memo()->toPlainText(), QStringLiteral("1 | abc"));
        // The program goes on: a text put on the clipboard by the program itself pastes.
        QApplication::clipboard()->setText(QStringLiteral("7"), way.mode);
        memo()->setPlainText(QStringLiteral("1 | "));
        memo()->moveCursor(QTextCursor::End);
        way.paste(memo());
        EXPECT_EQ(memo()->toPlainText(), QStringLiteral("1 | 7"));
    }
}

// The owner answers once: Ctrl+V (and the middle button) in the answer window reads it once and
// pastes it all, not only refuses the paste.
TEST_F(LeavingOwnerTest, AKeyPasteIntoTheAnswerWindowGetsTheOneAnswer)
{
    for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        SCOPED_TRACE(ModeName(mode));
        memo()->clear();
        memo()->setFocus();
        ASSERT_TRUE(WithOwner(QStringLiteral("-1,5 | 2 | "), mode, [&] {
            if (mode == QClipboard::Clipboard)
                QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
            else
                QTest::mouseClick(memo()->viewport(), Qt::MiddleButton, {}, QPoint(4, 4));
        }));
        EXPECT_EQ(memo()->toPlainText(), QStringLiteral("-1,5 | 2 | "));
    }
}

// A factor field (as every line edit) and the grid read the clipboard's text once themselves
// and paste what they read, by keys, the middle button and the menu.
TEST_F(LeavingOwnerTest, TheOtherFieldsAndTheGridReadTheOwnerOnce)
{
    QLineEdit* factor = form().findChild<QLineEdit*>(QStringLiteral("y2"));
    ASSERT_NE(factor, nullptr);
    form().bb->setValue(2);
    factor->setText(QString());
    factor->setFocus();
    ASSERT_TRUE(WithOwner(QStringLiteral("3"), QClipboard::Clipboard,
                          [&] { QTest::keyClick(factor, Qt::Key_V, Qt::ControlModifier); }));
    EXPECT_EQ(factor->text(), QStringLiteral("3"));
    ASSERT_TRUE(WithOwner(QStringLiteral("4"), QClipboard::Selection,
                          [&] { QTest::mouseClick(factor, Qt::MiddleButton, {}, QPoint(factor->width() - 2, 4)); }));
    EXPECT_EQ(factor->text(), QStringLiteral("34"));
    // A line edit's menu asks for the text itself when it opens (to enable its paste), so an
    // owner that answers once may have left when the paste is chosen: then nothing is pasted.
    ASSERT_TRUE(WithOwner(QStringLiteral("5"), QClipboard::Clipboard,
                          [&] { EXPECT_TRUE(PasteFromContextMenu(factor, [] {})); }));
    EXPECT_TRUE(factor->text() == QStringLiteral("34") || factor->text() == QStringLiteral("345")) << factor->text().toStdString();

    MatrixGrid* grid = form().ShMatriza;
    form().aa->setValue(2);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    ASSERT_TRUE(WithOwner(QStringLiteral("8\t9"), QClipboard::Clipboard,
                          [&] { QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier); }));
    EXPECT_EQ(cell(1, 1), QStringLiteral("8"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("9"));
}

}  // namespace
