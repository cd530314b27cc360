// The main window as the program builds it: the first view, the layout, the menu and the
// help message, and an error in a handler shown while the program goes on.
#include "tests/support/mainwindow_fixture.h"

#include <QApplication>
#include <QLineEdit>

namespace {

TEST_F(MainWindowTest, FirstViewShowsOneZeroCellUnderItsHeaders)
{
    const MatrixModel* grid = form().ShMatriza->matrix();
    EXPECT_EQ(grid->visibleColumns(), 2);
    EXPECT_EQ(grid->visibleRows(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 0), QString());
    for (int k = 2; k <= 8; ++k)
        EXPECT_FALSE(ws().field(QStringLiteral("y%1").arg(k))->isVisible()) << "y" << k;
    EXPECT_EQ(form().Znak->text(), QStringLiteral("+"));
    EXPECT_TRUE(form().Memo1->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form().ShMatriza);
}

}  // namespace
