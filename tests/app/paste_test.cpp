// Pastes from a clipboard that holds nothing to paste, into every text field of the five
// windows and into the grid. Under X11 the clipboard gives data without any format when
// nothing was copied yet or the program that copied has exited; Qt 6.4's own paste into a
// multi-line text box crashes on such data.
#include "app/tform1.h"
#include "tests/support/contextmenu.h"
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <vector>

namespace {

struct ClipboardKind {
    const char* name;
    std::function<QMimeData*()> data;  // nullptr: nothing at all
};

const ClipboardKind NothingToPaste[] = {
    {"no data", [] { return static_cast<QMimeData*>(nullptr); }},
    {"data without any format", [] { return new QMimeData; }},
    {"an empty text", [] {
         auto* data = new QMimeData;
         data->setText(QString());
         return data;
     }},
    {"an image only", [] {
         auto* data = new QMimeData;
         data->setImageData(QImage(2, 2, QImage::Format_RGB32));
         return data;
     }},
};

void Fill(const ClipboardKind& kind, QClipboard::Mode mode = QClipboard::Clipboard)
{
    if (QMimeData* data = kind.data())
        QApplication::clipboard()->setMimeData(data, mode);
    else
        QApplication::clipboard()->clear(mode);
}

// The text a person sees in a field, whatever its kind.
QString TextOf(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        return spin->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return rich->toPlainText();
    return {};
}

class PasteTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        memo()->setPlainText(QStringLiteral("abc"));
        memo()->moveCursor(QTextCursor::End);
        memo()->setFocus();
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        MainWindowTest::TearDown();
    }

    QPlainTextEdit* memo() { return form().Memo1; }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(form().windowHandle(), key, modifiers); }

    // Every field a person can type or paste into, in all five windows (a spin field counts
    // once, not its line edit).
    std::vector<QWidget*> textFields()
    {
        std::vector<QWidget*> fields;
        for (QWidget* window : {static_cast<QWidget*>(&form()), static_cast<QWidget*>(form2()),
                                static_cast<QWidget*>(form3()), static_cast<QWidget*>(form4()),
                                static_cast<QWidget*>(form5())}) {
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (w->window() != window)
                    continue;  // a field of a window parented to this one
                const bool spinPart = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) != nullptr;
                const bool gridEditor = qobject_cast<QAbstractItemView*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr) != nullptr;
                if ((qobject_cast<QLineEdit*>(w) && !spinPart && !gridEditor) || qobject_cast<QAbstractSpinBox*>(w) ||
                    qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
                    fields.push_back(w);
            }
        }
        return fields;
    }
};

TEST_F(PasteTest, TheAnswerWindowRefusesAClipboardWithNothingToPaste)
{
    for (const ClipboardKind& kind : NothingToPaste) {
        SCOPED_TRACE(kind.name);
        Fill(kind);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo()->toPlainText(), QStringLiteral("abc")) << "Ctrl+V";
        key(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(memo()->toPlainText(), QStringLiteral("abc")) << "Shift+Insert";
        // The menu opens while a text is there; the program that copied it exits before the
        // paste is chosen.
        QApplication::clipboard()->setText(QStringLiteral("gone"));
        EXPECT_TRUE(PasteFromContextMenu(memo(), [&] { Fill(kind); }));
        EXPECT_EQ(memo()->toPlainText(), QStringLiteral("abc")) << "context menu";
        if (QApplication::clipboard()->supportsSelection()) {
            Fill(kind, QClipboard::Selection);
            QTest::mouseClick(memo()->viewport(), Qt::MiddleButton);
            EXPECT_EQ(memo()->toPlainText(), QStringLiteral("abc")) << "middle button";
        }
    }
}

TEST_F(PasteTest, TheAnswerWindowStillPastesText)
{
    QApplication::clipboard()->setText(QStringLiteral(" 12,5"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("abc 12,5"));
    QApplication::clipboard()->setText(QStringLiteral("\r\n-1"));
    EXPECT_TRUE(PasteFromContextMenu(memo(), [] {}));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("abc 12,5\n-1"));
}

TEST_F(PasteTest, EveryTextFieldKeepsItsTextOnAPasteOfNothing)
{
    const std::vector<QWidget*> fields = textFields();
    // The main window's 16 factor fields, 8 spin fields and answer window, the save windows'
    // 3 fields each (and the About text, read-only).
    ASSERT_GE(fields.size(), 16u + 8u + 1u + 3u + 3u);
    for (const ClipboardKind& kind : NothingToPaste) {
        SCOPED_TRACE(kind.name);
        for (QWidget* field : fields) {
            SCOPED_TRACE(field->window()->objectName().toStdString() + "." + field->objectName().toStdString());
            const QString before = TextOf(field);
            Fill(kind);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(TextOf(field), before) << "keys";
            QApplication::clipboard()->setText(QStringLiteral("gone"));
            // Spin fields and read-only text offer no paste; every other field does.
            const bool readOnly = field->property("readOnly").toBool();
            const bool offersPaste = !qobject_cast<QAbstractSpinBox*>(field) && !readOnly;
            EXPECT_EQ(PasteFromContextMenu(field, [&] { Fill(kind); }), offersPaste);
            EXPECT_EQ(TextOf(field), before) << "context menu";
        }
    }
}

TEST_F(PasteTest, TheGridKeepsItsCellsOnAPasteOfNothing)
{
    form().aa->setValue(2);
    form().bb->setValue(2);
    setCell(1, 1, QStringLiteral("5"));
    MatrixGrid* grid = form().ShMatriza;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    for (const ClipboardKind& kind : NothingToPaste) {
        SCOPED_TRACE(kind.name);
        Fill(kind);
        key(Qt::Key_V, Qt::ControlModifier);
        key(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(cell(1, 1), QStringLiteral("5"));
        EXPECT_EQ(cell(2, 1), QStringLiteral("0"));
    }
}

}  // namespace
