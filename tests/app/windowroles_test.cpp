// Every window names itself to the window system by its object name, or by its class where it
// has none, whatever the language of its caption; a role a window set itself stays.
#include "app/windowroles.h"
#include "forms/windowplace.h"
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QTest>

namespace {

class WindowRolesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        static const bool installed = (NameWindowsByRole(), true);
        (void)installed;
        MainWindowTest::SetUp();
    }

    // The role of the modal window that `trigger` opens, read while it is open.
    QString roleOfModal(const std::function<void()>& trigger)
    {
        QString role;
        EXPECT_TRUE(runModal(trigger, [&](QWidget* window) {
            role = window->windowRole();
            window->close();
        }));
        return role;
    }
};

TEST_F(WindowRolesTest, EachWindowShownIsNamedByItsObjectName)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    EXPECT_EQ(form().windowRole(), QStringLiteral("Form1"));
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* role;
    };
    const Case cases[] = {
        {"save answer", [&] { form().BitBtn1->click(); }, "Form2"},
        {"settings", [&] { form().N2->trigger(); }, "Form3"},
        {"About", [&] { form().N31->trigger(); }, "Form4"},
        {"save matrix", [&] { form().BitBtn3->click(); }, "Form5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roleOfModal(c.open), QString::fromLatin1(c.role));
    }
}

TEST_F(WindowRolesTest, AWindowWithoutANameIsNamedByItsClassAndAnOwnRoleStays)
{
    CentredMessageBox box(QMessageBox::Information, QStringLiteral("Тривикс"), QStringLiteral("текст"), QMessageBox::Ok);
    box.show();
    EXPECT_EQ(box.windowRole(), QStringLiteral("QMessageBox"));
    box.hide();

    QDialog own;
    own.setObjectName(QStringLiteral("Named"));
    own.setWindowRole(QStringLiteral("chosen"));
    own.show();
    EXPECT_EQ(own.windowRole(), QStringLiteral("chosen"));

    // A control inside a window is no window of its own and gets no role.
    QWidget inner(&own);
    inner.setObjectName(QStringLiteral("inner"));
    inner.show();
    EXPECT_EQ(inner.windowRole(), QString());
}

}  // namespace
