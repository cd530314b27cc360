// The grid's pointer: the animated cursor found from the program's own folder (the build keeps
// it at bin/../Skull.ani), whatever folder the program was started in. (The arrow without a
// cursor: tests/forms/widgetcursor_test.cpp.)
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

TEST_F(GridCursorTest, TheShippedSkullIsShownOverTheGridWhereverTheProgramStarts)
{
    // Started in a folder whose parent holds a file that is no cursor at all.
    QFile decoy(root_.filePath(QStringLiteral("Skull.ani")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.write("not a cursor");
    decoy.close();
    TForm1 form;
    ASSERT_NE(CursorNumber1(), nullptr);
    EXPECT_EQ(form.ShMatriza->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
