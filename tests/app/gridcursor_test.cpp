// The grid's pointer: the animated cursor of "../Skull.ani" when the program finds it one folder
// above where it started, else the standard arrow (never the hand of the form).
#include "app/tform1.h"
#include "tests/support/mainwindow_fixture.h"
#include "cursor/anicursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class GridCursorTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkdir(QStringLiteral("bin")));
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root_.filePath(QStringLiteral("bin"))));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QTemporaryDir root_;
    QString previous_;
};

TEST_F(GridCursorTest, WithoutTheFileTheGridShowsTheArrow)
{
    TForm1 form;
    EXPECT_EQ(CursorNumber1(), nullptr);
    EXPECT_EQ(form.ShMatriza->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GridCursorTest, TheShippedSkullIsShownOverTheGrid)
{
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Skull.ani"), root_.filePath(QStringLiteral("Skull.ani"))));
    TForm1 form;
    ASSERT_NE(CursorNumber1(), nullptr);
    EXPECT_EQ(form.ShMatriza->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
