// Row and column operations through the main window's real buttons: the two swaps, scaling by
// multiplying and dividing, the combination "=", "!Сброс!" and the key filter of ymn.
#include "ops/lineops.h"

#include "app/tform1.h"
#include "tests/support/cellblock.h"
#include "forms/errorbox.h"
#include "core/numbertext.h"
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
        ws().ResetAll();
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

struct SwapCase {
    const char* name;
    bool rows;          // rows (men1, men2) or columns (menstolb1, menstolb2)
    int first;
    int second;
    QString columns;    // text of aa
    QString lines;      // text of bb
    QString before;
    QString after;
    QStringList errors;
};

TEST_F(LineOpsTest, Swaps)
{
    const QString overflow = QStringLiteral("Floating point overflow.");
    const std::vector<SwapCase> cases = {
        {"first row receives texts, second numbers", true, 1, 2, "2", "2", "007|1,50/abc|2", "abc|2/7|1,5", {}},
        {"columns beyond aa stay", true, 1, 2, "2", "2", "1|2|x/3|4|y", "3|4|x/1|2|y", {}},
        {"second row before the first", true, 2, 1, "2", "2", "5|6/1,0|-0", "1|0/5|6", {}},
        {"row with itself as number text", true, 2, 2, "2", "2", "9|9/1,50|-0,0", "9|9/1,5|0", {}},
        {"hidden row 5 comes into view", true, 1, 5, "2", "3", "1,25|-3/a|b/c|d/e|f/0|h5",
         "0|h5/a|b/c|d/e|f/1,25|-3", {}},
        {"too small for a double arrives as 0", true, 1, 2, "1", "2", "1E-400/7", "7/0", {}},
        {"invalid first row changes nothing", true, 1, 2, "2", "2", "1|abc/3|4", "1|abc/3|4", {NotAFloat.arg("abc")}},
        {"beyond the double range changes nothing", true, 1, 2, "2", "2", "1|1e400/3|4", "1|1e400/3|4", {overflow}},
        {"invalid column count changes nothing", true, 1, 2, "", "2", "1/3", "1/3",
         {QStringLiteral("'' is not a valid integer value.")}},
        {"columns", false, 1, 3, "3", "2", "1,50|x|abc/2|y|3", "abc|x|1,5/3|y|2", {}},
        {"rows beyond bb stay", false, 1, 2, "2", "1", "1|2/3|4", "2|1/3|4", {}},
        {"hidden column 4", false, 4, 1, "2", "2", "p|q|r|007/s|t|u|8", "7|q|r|p/8|t|u|s", {}},
        {"invalid first column changes nothing", false, 2, 1, "2", "2", "1|2/3|", "1|2/3|", {NotAFloat.arg("")}},
        {"invalid row count changes nothing", false, 1, 2, "2", "", "1|2", "1|2",
         {QStringLiteral("'' is not a valid integer value.")}},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.columns, c.lines, c.before);
        SpinField* first = c.rows ? form->men1 : form->menstolb1;
        SpinField* second = c.rows ? form->men2 : form->menstolb2;
        first->setValue(c.first);
        second->setValue(c.second);
        click(c.rows ? static_cast<QWidget*>(form->Button2) : form->Button5);
        EXPECT_EQ(read(c.after).toStdString(), c.after.toStdString());
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        // The sign turns exactly for the swaps that were made.
        const bool swapped = c.errors.isEmpty();
        EXPECT_EQ(ws().signFlag(), !swapped);
        EXPECT_EQ(form->Znak->text().toStdString(), swapped ? "-" : "+");
    }
}

TEST_F(LineOpsTest, SwappingTwiceRestoresFifteenDigitsAndTheSign)
{
    start("2", "2", "0,12345678901234567|1/2|0,50");
    click(form->Button2);
    click(form->Button2);
    EXPECT_EQ(read("x|x/x|x"), QStringLiteral("0,123456789012346|1/2|0,5"));
    EXPECT_TRUE(ws().signFlag());
    EXPECT_EQ(form->Znak->text(), QStringLiteral("+"));
    EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
}

struct ScaleCase {
    const char* name;
    bool divide;
    QString columns;
    QString lines;
    QStringList factors;  // ym1, ym2, ...
    QString before;
    QString after;
    QStringList errors;
};

TEST_F(LineOpsTest, Scaling)
{
    const std::vector<ScaleCase> cases = {
        {"factor 1 rewrites the visible cells only", false, "2", "2", {"1", "1", "1"}, "007|1,50|7,0/-0|2e1|x/,5|x",
         "7|1,5|7,0/0|20|x/,5|x", {}},
        {"each row its factor", false, "2", "3", {"2", "-0,5", "1e3"}, "1,5|-2/4|1/0,001|3", "3|-4/-2|-0,5/1|3000",
         {}},
        {"dividing", true, "2", "2", {"4", "-0,5"}, "1|-2/3|0", "0,25|-0,5/-6|0", {}},
        {"a factor of a hidden row is never read", true, "1", "1", {"2", "x"}, "1/5", "0,5/5", {}},
        {"zero factor with a non-zero cell", true, "2", "3", {"2", "0", "1"}, "4|6/5|1/7|8", "2|3/5|1/7|8",
         {QStringLiteral("Floating point division by zero.")}},
        {"zero factor with a zero cell", true, "2", "3", {"2", "-0", "1"}, "4|6/0|1/7|8", "2|3/0|1/7|8",
         {QStringLiteral("Invalid floating point operation.")}},
        {"invalid factor fails at the first cell of its row", false, "2", "2", {"3", "1.5"}, "1|2/2|4", "3|6/2|4",
         {NotAFloat.arg("1.5")}},
        {"a cell is converted before its factor", false, "1", "2", {"2", "f"}, "1/c", "2/c", {NotAFloat.arg("c")}},
        {"invalid cell keeps the cells before it", false, "3", "2", {"2", "2"}, "1|2 2|3/4|5|6", "2|2 2|3/4|5|6",
         {NotAFloat.arg("2 2")}},
        {"product beyond the extended range", false, "2", "1", {"1e4000"}, "2|1e4000", "2E4000|1e4000",
         {QStringLiteral("Floating point overflow.")}},
        {"quotient beyond the extended range", true, "1", "2", {"1", "1e-4000"}, "3/1e4000", "3/1e4000",
         {QStringLiteral("Floating point overflow.")}},
        {"invalid row count", false, "1", "", {"2"}, "3", "3", {QStringLiteral("'' is not a valid integer value.")}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.columns, c.lines, c.before);
        for (int k = 0; k < c.factors.size(); ++k)
            setScale(k + 1, c.factors[k]);
        click(c.divide ? static_cast<QWidget*>(form->Button7) : form->BitBtn2);
        EXPECT_EQ(read(c.after).toStdString(), c.after.toStdString());
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        for (int k = 0; k < c.factors.size(); ++k)
            EXPECT_EQ(scale(k + 1), c.factors[k]);
    }
}

struct CombineCase {
    const char* name;
    int source;  // sl1
    int target;  // sl2
    QString factor;
    QString columns;
    QString lines;
    QString before;
    QString after;
    QStringList errors;
};

TEST_F(LineOpsTest, Combination)
{
    const std::vector<CombineCase> cases = {
        {"source times factor added to the target", 1, 2, "-0,5", "2", "2", "2|4/1|1", "2|4/0|-1", {}},
        {"target above the source", 3, 1, "2", "2", "3", "1|1/9|9/0,5|-1", "2|-1/9|9/0,5|-1", {}},
        {"a row with itself doubles with factor 1", 2, 2, "1", "3", "2", "1|1|1/1,5|-2|0", "1|1|1/3|-4|0", {}},
        {"a row with itself times 1 + factor", 1, 1, "-1", "2", "1", "7|-3", "0|0", {}},
        {"hidden target row", 1, 4, "3", "2", "2", "1|2/5|5/x|x/1|1", "1|2/5|5/x|x/4|7", {}},
        {"columns beyond aa stay", 1, 2, "1", "1", "2", "1|1/1|1", "1|1/2|1", {}},
        {"target converted first", 1, 2, "f", "1", "2", "s/t", "s/t", {NotAFloat.arg("t")}},
        {"source before the factor", 1, 2, "f", "1", "2", "s/1", "s/1", {NotAFloat.arg("s")}},
        {"factor accepted by the key filter", 1, 2, "--1", "1", "2", "1/1", "1/1", {NotAFloat.arg("--1")}},
        {"failure keeps the columns before it", 1, 2, "2", "3", "2", "1|x|1/1|1|1", "1|x|1/3|1|1",
         {NotAFloat.arg("x")}},
        {"sum beyond the extended range", 1, 2, "1e4000", "2", "2", "1|1e4000/0|1", "1|1e4000/1E4000|1",
         {QStringLiteral("Floating point overflow.")}},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.columns, c.lines, c.before);
        form->sl1->setValue(c.source);
        form->sl2->setValue(c.target);
        form->ymn->setText(c.factor);
        click(form->Button6);
        EXPECT_EQ(read(c.after).toStdString(), c.after.toStdString());
        EXPECT_EQ(Lines(errors), Lines(c.errors));
        EXPECT_TRUE(ws().signFlag());
    }
}

TEST_F(LineOpsTest, ResetScaleFactorsReachesHiddenRows)
{
    start("2", "2", "5|6/7|8");
    for (int k = 1; k <= 8; ++k)
        setScale(k, QStringLiteral("f%1").arg(k));
    form->ymn->setText(QStringLiteral("3"));
    click(form->Button8);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(scale(k), QStringLiteral("1")) << k;
    EXPECT_EQ(form->ymn->text(), QStringLiteral("3"));
    EXPECT_EQ(read("x|x/x|x"), QStringLiteral("5|6/7|8"));
    EXPECT_TRUE(errors.isEmpty()) << Lines(errors);
}

TEST(LineOpsKeyFilter, AcceptsDigitsSeparatorsMinusAndBackspace)
{
    for (int code = 0; code < 0x3000; ++code) {
        const bool expected = code == 8 || code == ',' || code == '-' || code == '.' || (code >= '0' && code <= '9');
        QChar key{char16_t(code)};
        EXPECT_EQ(AcceptCombinationFactorKey(key), expected) << code;
        FilterCombinationFactorKey(key);
        EXPECT_EQ(key.unicode(), expected ? code : 0) << code;
    }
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

TEST_F(LineOpsTest, PastedTextIsNotFiltered)
{
    form->ymn->clear();
    QApplication::clipboard()->setText(QStringLiteral("1e5"));
    form->ymn->paste();
    EXPECT_EQ(form->ymn->text(), QStringLiteral("1e5"));
}

}  // namespace
