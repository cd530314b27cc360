// Row and column operations through the main window's real buttons: each button runs its
// operation, and ymn's key filter works on what is typed, not on what is pasted.
#include "ops/lineops.h"

#include "app/tform1.h"
#include "tests/support/cellblock.h"
#include "forms/errorbox.h"
#include "core/numbertext.h"
#include "workspace/matrixgrid.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

std::string Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class LineOpsTest : public testing::Test {
protected:
    void SetUp() override
    {
        separator_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
        presenter_ = SetErrorPresenter([this](const QString& text) { errors << text; });
        form = std::make_unique<TForm1>();
        form->show();
    }

    void TearDown() override
    {
        form.reset();
        SetErrorPresenter(presenter_);
        SetDecimalSeparator(separator_);
    }

    Workspace& ws() { return form->workspace(); }

    // Starts over from reset-all with the size texts given (each change clears the visible
    // matrix), then writes the block, hidden cells included.
    void start(const QString& columns, const QString& rows, const QString& block)
    {
        ResetAll(ws());
        form->aa->setFieldText(columns);
        form->bb->setFieldText(rows);
        WriteBlock(ws(), block);
        errors.clear();  // an empty size text is reported by the size change already
    }

    QString read(const QString& shape) { return ReadBlock(ws(), shape); }

    QString scale(int row) { return ws().factorText(Factor::ym, row); }
    void setScale(int row, const QString& text) { ws().setFactorText(Factor::ym, row, text); }

    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<TForm1> form;
    QStringList errors;

private:
    QChar separator_;
    ErrorPresenter presenter_;
};

const QString NotAFloat = QStringLiteral("'%1' is not a valid floating point value.");

// Each button runs its operation on the workspace, an error shown in the error box; the sign's
// label follows the swaps. What each operation does is tested in tests/ops on a plain sheet.
struct ButtonCase {
    const char* name;
    QPushButton* Ui::TForm1::*button;
    QString before;
    QString after;
    QStringList errors;
    const char* sign;
};

TEST_F(LineOpsTest, ButtonsRunTheirOperations)
{
    const std::vector<ButtonCase> cases = {
        {"swap rows", &TForm1::Button2, "007|1,50/abc|2", "abc|2/7|1,5", {}, "-"},
        {"swap rows that fails", &TForm1::Button2, "1|abc/3|4", "1|abc/3|4", {NotAFloat.arg("abc")}, "+"},
        {"swap columns", &TForm1::Button5, "1|2/3|4", "2|1/4|3", {}, "-"},
        {"multiply", &TForm1::BitBtn2, "1|2/3|4", "2|4/-3|-4", {}, "+"},
        {"divide", &TForm1::Button7, "1|2/3|4", "0,5|1/-3|-4", {}, "+"},
        {"combine", &TForm1::Button6, "2|4/1|1", "2|4/0|-1", {}, "+"},
        {"combine that fails", &TForm1::Button6, "2|4/x|1", "2|4/x|1", {NotAFloat.arg("x")}, "+"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        start("2", "2", c.before);
        setScale(1, QStringLiteral("2"));
        setScale(2, QStringLiteral("-1"));
        form->ymn->setText(QStringLiteral("-0,5"));
        click(form.get()->*c.button);
        EXPECT_EQ(read(c.after).toStdString(), c.after.toStdString());
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        EXPECT_EQ(form->Znak->text().toStdString(), c.sign);
    }
}

// "Сбросить всё" through its button: the hidden cells too, the sign's label back to "+", the
// grid's size and the factor fields shown as they were.
TEST_F(LineOpsTest, ResetAllButtonKeepsTheView)
{
    start("2", "3", "1|2|x/3|4|x/5|6|x/7|8|x");
    ws().flipSign();
    ASSERT_EQ(form->Znak->text(), QStringLiteral("-"));
    click(form->Button4);
    EXPECT_EQ(read("x|x|x/x|x|x/x|x|x/x|x|x"), QStringLiteral("0|0|0/0|0|0/0|0|0/0|0|0"));
    EXPECT_EQ(form->Znak->text(), QStringLiteral("+"));
    EXPECT_EQ(form->aa->fieldText(), QStringLiteral("2"));
    EXPECT_EQ(form->ShMatriza->matrix()->visibleColumns(), 3);
    EXPECT_EQ(form->ShMatriza->matrix()->visibleRows(), 4);
    EXPECT_FALSE(form->y3->isHidden());
    EXPECT_TRUE(form->y4->isHidden());
    EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
}

TEST_F(LineOpsTest, ResetScaleFactorsButtonReachesHiddenRows)
{
    start("2", "2", "5|6/7|8");
    for (int k = 1; k <= 8; ++k)
        setScale(k, QStringLiteral("f%1").arg(k));
    click(form->Button8);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(scale(k), QStringLiteral("1")) << k;
    EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
}

struct TypingCase {
    const char* name;
    QString before;
    QString typed;
    QString after;
};

TEST_F(LineOpsTest, TypingIntoTheFactorOfTheCombination)
{
    const std::vector<TypingCase> cases = {
        {"letters refused", "", "1e5", "15"},
        {"separator and minus pass", "", "-0,5", "-0,5"},
        {"order not checked", "", "--1", "--1"},
        {"point passes too", "", "2.5", "2.5"},
        {"plus, slash, blank and Enter refused", "", "+1/ 2\r", "12"},
        {"backspace passes", "12", "\b3", "13"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        form->ymn->setText(c.before);
        form->ymn->setFocus();
        QTest::keyClicks(form->ymn, c.typed);
        EXPECT_EQ(form->ymn->text(), c.after);
    }
}

// Qt gives Tab and Delete a text ("\t", and "\x7f" on X11), yet they type no character: the
// filter must leave them to the field, or the focus sticks in ymn and Delete does nothing.
TEST_F(LineOpsTest, TabAndDeleteAreNotTypedCharacters)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->ymn->setText(QStringLiteral("123"));
    form->ymn->setFocus();
    form->ymn->setCursorPosition(0);
    QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(form->ymn, &remove);
    EXPECT_EQ(form->ymn->text().toStdString(), "23");
    QTest::keyClick(form->ymn, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), form->ymn);
}

// The field's own keys pass the filter, which refuses typed characters only: select all, copy,
// paste, and the field's own undo and redo of its typing before the history's.
TEST_F(LineOpsTest, TheFieldsOwnKeysPassTheFilter)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers) { QTest::keyClick(form->windowHandle(), k, modifiers); };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const struct {
        const char* name;
        std::function<void()> keys;
        const char* text;
        const char* selected;
        const char* clipboard;
    } cases[] = {
        {"Ctrl+A", [&] { key(Qt::Key_A, ctrl); }, "123", "123", "x"},
        {"Ctrl+A, Ctrl+C", [&] { key(Qt::Key_A, ctrl); key(Qt::Key_C, ctrl); }, "123", "123", "123"},
        {"Ctrl+V", [&] { key(Qt::Key_V, ctrl); }, "123x", "", "x"},
        {"Ctrl+Z", [&] { key(Qt::Key_Z, ctrl); }, "1", "", "x"},
        {"Ctrl+Z, Ctrl+Shift+Z", [&] { key(Qt::Key_Z, ctrl); key(Qt::Key_Z, ctrl | Qt::ShiftModifier); }, "123", "", "x"},
        {"Ctrl+Z, Ctrl+Y", [&] { key(Qt::Key_Z, ctrl); key(Qt::Key_Y, ctrl); }, "123", "", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(QStringLiteral("x"));
        form->ymn->setText(QStringLiteral("1"));
        form->ymn->setFocus();
        form->ymn->end(false);
        const std::size_t steps = form->history().undoCount();
        key(Qt::Key_2, Qt::NoModifier);
        key(Qt::Key_3, Qt::NoModifier);
        ASSERT_EQ(form->ymn->text(), QStringLiteral("123"));
        c.keys();
        EXPECT_EQ(form->ymn->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(form->ymn->selectedText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
        EXPECT_EQ(form->history().undoCount(), steps) << "the field's keys, not the history's";
    }
    // Control characters without Ctrl are still refused: Enter and Esc type nothing.
    form->ymn->setText(QStringLiteral("1"));
    form->ymn->end(false);
    key(Qt::Key_Return, Qt::NoModifier);
    key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(form->ymn->text(), QStringLiteral("1"));
}

TEST_F(LineOpsTest, PastedTextIsNotFiltered)
{
    form->ymn->clear();
    QApplication::clipboard()->setText(QStringLiteral("1e5"));
    form->ymn->paste();
    EXPECT_EQ(form->ymn->text(), QStringLiteral("1e5"));
}

}  // namespace
