// The save windows opened from the main window's floppy-disk buttons: what they write comes from
// the main window's own sizes, grid and answer window. The home folder is a temporary folder.
#include "dialogs/tform2.h"
#include "dialogs/tform5.h"

#include "../support/mainwindow_fixture.h"

#include "core/numbertext.h"
#include "workspace/spinfield.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <optional>

namespace {

std::optional<QByteArray> Contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

class SaveFromWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        MainWindowTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        qputenv("HOME", oldHome_);
    }

    // Sizes by the arrows, as the user sets them; every step clears the visible matrix.
    void setSizes(int columns, int rows)
    {
        for (int i = 1; i < columns; ++i)
            form().aa->stepBy(1);
        for (int i = 1; i < rows; ++i)
            form().bb->stepBy(1);
    }

    QTemporaryDir home;

private:
    QByteArray oldHome_;
};

TEST_F(SaveFromWindowTest, MatrixOfTheGridIsSavedByEnterInTheExtensionField)
{
    setSizes(3, 2);
    const char* texts[2][3] = {{"1", "-2", "0,5"}, {"4", "", "7"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            if (*texts[r - 1][c - 1] != '\0')
                typeIntoCell(c, r, QString::fromUtf8(texts[r - 1][c - 1]));
    setCell(2, 2, QString());  // emptied, as with Delete in the editor
    setCell(4, 1, QStringLiteral("9"));  // kept outside the sizes, not saved
    auto* window = dynamic_cast<TForm5*>(form5());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(runModal([this] { click(form().BitBtn3); }, [](QWidget* modal) {
        auto* save = static_cast<TForm5*>(modal);
        save->Edit2->setText(QStringLiteral("matrix"));
        QTest::keyClick(save->Edit3, Qt::Key_Return);
    }));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Contents(home.filePath(QStringLiteral("matrix.txt"))),
              QByteArray::fromHex("0D0A31097C2D32097C302C35097C0D0A34097C097C37097C0D0A"));
}

TEST_F(SaveFromWindowTest, AnswerOfTheEliminationStepIsSavedLineByLine)
{
    setSizes(3, 3);
    const char* texts[3][3] = {{"2", "1", "3"}, {"4", "1", "5"}, {"6", "2", "1"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            setCell(c, r, QString::fromUtf8(texts[r - 1][c - 1]));
    click(form().Button9);  // pick the factors
    click(form().Button1);  // compute
    ASSERT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    const QStringList answer = form().Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(answer.size(), 4) << "the sign line and one line per row";
    EXPECT_TRUE(runModal([this] { click(form().BitBtn1); }, [](QWidget* modal) {
        QTest::mouseClick(static_cast<TForm2*>(modal)->Button1, Qt::LeftButton);
    }));
    EXPECT_FALSE(form2()->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    // Those four lines and the closing line break: no run of empty lines after them.
    EXPECT_EQ(Contents(home.filePath(QStringLiteral("2.txt"))),
              (answer.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")).toLocal8Bit());
}

// A line of a million digits pasted into the answer window is saved whole: as the pieces the
// window shows it in, each a line of its own, and nothing else between them.
TEST_F(SaveFromWindowTest, APastedLineOfAMillionDigitsIsSavedInTheShownPieces)
{
    QString text(1'000'000, QLatin1Char('0'));
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QLatin1Char(static_cast<char>('0' + (i * 3 + 1) % 10));
    QApplication::clipboard()->setText(text);
    form().Memo1->setFocus();
    QTest::keyClick(form().Memo1, Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    const QStringList pieces = ws().displayedAnswerLines();
    ASSERT_EQ(pieces.size(), form().Memo1->document()->firstBlock().layout()->lineCount());
    ASSERT_GT(pieces.size(), 10'000);
    EXPECT_TRUE(runModal([this] { click(form().BitBtn1); }, [](QWidget* modal) {
        auto* save = static_cast<TForm2*>(modal);
        save->Edit2->setText(QStringLiteral("long"));
        QTest::mouseClick(save->Button1, Qt::LeftButton);
    }));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    const std::optional<QByteArray> bytes = Contents(home.filePath(QStringLiteral("long.txt")));
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(bytes->endsWith("\r\n\r\n"));
    const QStringList saved = QString::fromLatin1(bytes->chopped(4)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(saved, pieces);
    EXPECT_EQ(saved.join(QString()), text);
}

}  // namespace
