// Every control of the five windows can be told apart by a screen reader: each focusable or
// clickable one has a text or an accessible name; each control that acts has a tooltip, which
// is also its accessible description, and its name where it shows no words of its own. The
// fish tell their state in their tooltips and names.
#include "app/exercisewindow.h"
#include "tests/support/mainwindow_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(kind) : QString();
}

// The parts that Qt builds inside a spin box, a scrolling box (its line edit, viewport and
// scroll bars), a combo box (its list) or the menu bar (the button of items that do not fit)
// are read as part of it.
bool IsInnerPart(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QAbstractScrollArea*>(up) ||
            qobject_cast<const QComboBox*>(up) || qobject_cast<const QMenuBar*>(up))
            return true;
    return false;
}

// Focusable by Tab or a click, or a button (a picture button takes no focus but is clicked).
std::vector<QWidget*> Controls(QWidget* window)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (IsInnerPart(widget, window) || qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))
            continue;
        const bool focusable = (widget->focusPolicy() & Qt::TabFocus) || (widget->focusPolicy() & Qt::ClickFocus);
        if (focusable || qobject_cast<QAbstractButton*>(widget))
            controls.push_back(widget);
    }
    return controls;
}

// The text boxes and the grid hold the user's content: a name, no tooltip over it.
bool HoldsContent(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTableView*>(widget);
}

bool HasWords(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

class AccessibilityTest : public MainWindowTest {
protected:
    std::vector<QWidget*> windows() { return {&form(), form2(), form3(), form4(), form5(), form().exerciseWindow()}; }

    QToolButton* fish(int k) { return form().findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(k)); }

    static QString emptyTip(int k) { return QStringLiteral("Пустой буфер %1: щелчок сохраняет матрицу").arg(k); }
    static QString fullTip(int k)
    {
        return QStringLiteral("Буфер %1: щелчок вставляет матрицу, правая кнопка очищает").arg(k);
    }

    // The tooltip, the accessible name and the description of fish k all say `expected`.
    void expectFishSays(int k, const QString& expected)
    {
        QToolButton* button = fish(k);
        ASSERT_NE(button, nullptr) << "fish " << k;
        EXPECT_EQ(button->toolTip(), expected) << "fish " << k;
        EXPECT_EQ(AccessibleText(button, QAccessible::Name), expected) << "fish " << k;
        EXPECT_EQ(AccessibleText(button, QAccessible::Description), expected) << "fish " << k;
    }
};

TEST_F(AccessibilityTest, EveryFocusableOrClickableControlOfTheFiveWindowsHasAName)
{
    int walked = 0;
    for (QWidget* window : windows()) {
        ASSERT_NE(window, nullptr);
        for (QWidget* control : Controls(window)) {
            ++walked;
            const auto* button = qobject_cast<QAbstractButton*>(control);
            const bool hasText = button != nullptr && !button->text().isEmpty();
            EXPECT_TRUE(hasText || !AccessibleText(control, QAccessible::Name).isEmpty())
                << window->objectName().toStdString() << "." << control->objectName().toStdString()
                << " has neither text nor accessible name";
        }
    }
    EXPECT_GT(walked, 60);  // the walk saw the windows' controls, not an empty list
}

TEST_F(AccessibilityTest, EveryControlThatActsSaysWhatItDoesInItsTooltipNameAndDescription)
{
    for (QWidget* window : windows()) {
        for (QWidget* control : Controls(window)) {
            if (HoldsContent(control))
                continue;
            const std::string where = window->objectName().toStdString() + "." + control->objectName().toStdString();
            const QString tip = control->toolTip();
            EXPECT_FALSE(tip.isEmpty()) << where << " has no tooltip";
            EXPECT_EQ(AccessibleText(control, QAccessible::Description), tip) << where;
            const auto* button = qobject_cast<QAbstractButton*>(control);
            // A combo box reads its current item as its name; the label it is the buddy of says
            // what it chooses.
            if (qobject_cast<QComboBox*>(control) != nullptr) {
                const QList<QLabel*> labels = window->findChildren<QLabel*>();
                EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) { return l->buddy() == control && HasWords(l->text()); }))
                    << where << " has a label";
                continue;
            }
            if (button != nullptr && HasWords(button->text()))
                EXPECT_EQ(AccessibleText(control, QAccessible::Name), button->text()) << where << " reads its caption";
            else if (const auto* choice = qobject_cast<QComboBox*>(control))  // Qt reads the choice made
                EXPECT_EQ(AccessibleText(control, QAccessible::Name), choice->currentText()) << where << " reads its choice";
            else
                EXPECT_EQ(AccessibleText(control, QAccessible::Name), tip) << where << " reads its tooltip";
        }
    }
}

TEST_F(AccessibilityTest, PictureAndSignButtonsAreNamedByWhatTheyDo)
{
    // The ones that show no word: a screen reader must hear more than "button".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"SpeedButton8", "Устрица: заполнить матрицу случайными целыми числами от 0 до 98"},
        {"SpeedButton9", "Корзина: очистить все семь буферов"},
        {"BitBtn1", "Сохранить ответ в текстовый файл"},
        {"BitBtn3", "Сохранить матрицу в текстовый файл"},
        {"BitBtn2", "Умножить каждую строку на её множитель справа"},
        {"Button7", "Разделить каждую строку на её множитель справа"},
        {"Button6", "Прибавить к строке снизу строку сверху, умноженную на множитель"},
    };
    for (const auto& [name, expected] : cases) {
        auto* button = form().findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(AccessibleText(button, QAccessible::Name), QString::fromUtf8(expected)) << name;
    }
    // A label keeps its own text as its name: the sign is read as "+", the tooltip explains it.
    EXPECT_EQ(AccessibleText(form().Znak, QAccessible::Name), QStringLiteral("+"));
    EXPECT_FALSE(AccessibleText(form().Znak, QAccessible::Description).isEmpty());
    EXPECT_EQ(AccessibleText(form().ShMatriza, QAccessible::Name), QStringLiteral("Матрица"));
    EXPECT_EQ(AccessibleText(form().Memo1, QAccessible::Name), QStringLiteral("Ответ"));
}

TEST_F(AccessibilityTest, MenuItemsHaveTheirCaptions)
{
    const QList<QAction*> actions = form().menuBar()->findChildren<QAction*>();
    ASSERT_FALSE(actions.isEmpty());
    for (const QMenu* menu : form().menuBar()->findChildren<QMenu*>())
        for (const QAction* action : menu->actions())
            EXPECT_FALSE(action->text().isEmpty()) << menu->objectName().toStdString();
    for (const QAction* action : form().menuBar()->actions())
        EXPECT_FALSE(action->text().isEmpty());
}

TEST_F(AccessibilityTest, FishTellTheirStateAsTheyFillAndEmpty)
{
    for (int k = 1; k <= 7; ++k)
        expectFishSays(k, emptyTip(k));

    click(fish(3));  // stores the matrix
    expectFishSays(3, fullTip(3));
    expectFishSays(2, emptyTip(2));
    click(fish(3));  // pastes it back: still full
    expectFishSays(3, fullTip(3));

    QTest::mousePress(fish(3), Qt::RightButton);  // the right button empties it
    QTest::mouseRelease(fish(3), Qt::RightButton);
    expectFishSays(3, emptyTip(3));

    click(fish(1));
    click(fish(7));
    expectFishSays(1, fullTip(1));
    expectFishSays(7, fullTip(7));
    click(form().SpeedButton9);  // the bin empties them all
    for (int k = 1; k <= 7; ++k)
        expectFishSays(k, emptyTip(k));
}

TEST_F(AccessibilityTest, UndoOfAFishStoreLeavesItsStateAndTooltipTogether)
{
    // The fish are not part of the history: whatever the buffer's flag, the tooltip matches it.
    click(fish(4));
    QTest::keyClick(form().ShMatriza, Qt::Key_Z, Qt::ControlModifier);
    const bool full = fish(4)->property("Tag").toInt() == 1;
    expectFishSays(4, full ? fullTip(4) : emptyTip(4));
}

}  // namespace
