// The four windows shown from the main window, as the program builds them: captions, client
// sizes, every control's place, size and font, and the tab order from the control that has the
// focus when the window opens.
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>

#include <vector>

namespace {

struct Control {
    const char* name;
    QRect geometry;  // within its parent
    const char* family;
    int pixels;
    bool bold;
};

struct Window {
    const char* name;
    const char* caption;
    QPoint place;  // of the frame on the screen
    QSize client;
    std::vector<Control> controls;
    const char* tabOrder;  // from the control focused at opening
};

const char* const Sans = "Liberation Sans";   // the window font, MS Sans Serif
const char* const Serif = "Liberation Serif"; // Times New Roman
const char* const Mono = "Liberation Mono";   // Courier New

const std::vector<Window>& Windows()
{
    static const std::vector<Window> windows = {
        {"Form2", "Сохранить ответ", {235, 511}, {272, 105},
         {{"Label2", {16, 6, 241, 21}, Serif, 19, false},
          {"Edit1", {16, 35, 17, 21}, Sans, 11, false},
          {"Label1", {32, 32, 10, 24}, Sans, 19, false},
          {"Edit2", {43, 35, 55, 21}, Sans, 11, false},
          {"Label3", {93, 29, 19, 36}, Mono, 32, true},
          {"Edit3", {109, 35, 38, 21}, Sans, 11, false},
          {"Button1", {46, 64, 75, 25}, Serif, 19, false},
          {"Button2", {142, 64, 75, 25}, Serif, 19, false}},
         "Edit1 Edit2 Button1 Button2 Edit3"},
        {"Form5", "Сохранить матрицу", {628, 264}, {270, 101},
         {{"Label4", {0, 0, 241, 21}, Serif, 19, false},
          {"Edit1", {0, 29, 17, 21}, Sans, 11, false},
          {"Label1", {16, 26, 10, 24}, Sans, 19, false},
          {"Edit2", {27, 29, 55, 21}, Sans, 11, false},
          {"Label3", {77, 23, 19, 36}, Mono, 32, true},
          {"Edit3", {93, 29, 38, 21}, Sans, 11, false},
          {"Button1", {30, 58, 75, 25}, Serif, 19, false},
          {"Button3", {134, 58, 75, 25}, Serif, 19, false}},
         "Edit1 Edit2 Button1 Button3 Edit3"},
        // The size captions fit themselves to their text: only their corner is fixed. The rows
        // of exact fractions and of practice below OK make the window 54 px taller; nothing
        // above them moves.
        {"Form3", "Настройки", {147, 57}, {507, 389},
         {{"GroupBox1", {8, 16, 487, 129}, Sans, 11, false},
          {"TrackBar1", {11, 36, 454, 28}, Sans, 11, false},
          {"Button2", {24, 88, 129, 25}, Sans, 11, false},
          {"GroupBox2", {8, 160, 488, 129}, Sans, 11, false},
          {"TrackBar2", {11, 36, 454, 28}, Sans, 11, false},
          {"Button6", {24, 240, 129, 25}, Sans, 11, false},
          {"Button1", {221, 296, 75, 25}, Serif, 19, false},
          {"CheckBox1", {16, 329, 233, 25}, Sans, 11, false},
          {"Button3", {257, 329, 238, 25}, Sans, 11, false},
          {"CheckBox2", {16, 358, 97, 25}, Sans, 11, false},
          {"Label5", {113, 358, 136, 25}, Sans, 11, false},
          {"ComboBox1", {257, 358, 238, 25}, Sans, 11, false}},
         "Button1 TrackBar1 TrackBar2 Button6 Button2 CheckBox1 Button3 CheckBox2 ComboBox1"},
        {"Form4", "О программе", {485, 404}, {495, 233},
         {{"Memo1", {18, 30, 463, 165}, Serif, 19, false},
          {"Button1", {210, 200, 75, 22}, Serif, 19, true}},
         "Memo1 Button1"},
    };
    return windows;
}

class DialogLayoutTest : public MainWindowTest {
protected:
    QDialog* window(const QString& name)
    {
        for (QDialog* dialog : {form2(), form3(), form4(), form5()})
            if (dialog->objectName() == name)
                return dialog;
        return nullptr;
    }
};

TEST_F(DialogLayoutTest, ControlsStandWhereTheFormsPutThem)
{
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.name);
        QDialog* dialog = window(QString::fromLatin1(w.name));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(dialog->size(), w.client);
        EXPECT_EQ(dialog->pos(), w.place);
        const QFontInfo windowFont(dialog->font());
        EXPECT_EQ(windowFont.family(), QString::fromLatin1(Sans));
        EXPECT_EQ(windowFont.pixelSize(), 11);
        for (const Control& c : w.controls) {
            SCOPED_TRACE(c.name);
            auto* control = dialog->findChild<QWidget*>(QString::fromLatin1(c.name));
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->geometry(), c.geometry);
            const QFontInfo font(control->font());
            EXPECT_EQ(font.family(), QString::fromLatin1(c.family));
            EXPECT_EQ(font.pixelSize(), c.pixels);
            EXPECT_EQ(font.bold(), c.bold);
        }
    }
}

TEST_F(DialogLayoutTest, TabOrderStartsAtTheControlFocusedOnOpening)
{
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.name);
        QDialog* dialog = window(QString::fromLatin1(w.name));
        ASSERT_NE(dialog, nullptr);
        QStringList chain;
        EXPECT_TRUE(runModal([dialog] { dialog->exec(); }, [&](QWidget* modal) {
            // The window takes its first focus once it is active, an event or two after opening.
            EXPECT_TRUE(QTest::qWaitFor([modal] {
                const QWidget* focus = QApplication::focusWidget();
                return focus != nullptr && focus->window() == modal;
            }));
            // The chain runs on through the main window's controls, as the windows are its children.
            QWidget* first = QApplication::focusWidget();
            ASSERT_NE(first, nullptr);
            QWidget* widget = first;
            do {
                if (widget->window() == modal && (widget->focusPolicy() & Qt::TabFocus))
                    chain << widget->objectName();
                widget = widget->nextInFocusChain();
            } while (widget != first);
            static_cast<QDialog*>(modal)->done(QDialog::Rejected);
        }));
        EXPECT_EQ(chain.join(QLatin1Char(' ')).toStdString(), w.tabOrder);
    }
}

TEST_F(DialogLayoutTest, SaveWindowsShowTheirOwnSixteenColourIcon)
{
    const QImage lifeRing = form().windowIcon().pixmap(16, 16).toImage();
    for (QDialog* dialog : {form2(), form5()}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QIcon icon = dialog->windowIcon();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
        const QImage picture = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_NE(picture, lifeRing.convertToFormat(QImage::Format_ARGB32)) << "the main window's life ring";
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        EXPECT_GT(colours.size(), 2);
        EXPECT_LE(colours.size(), 16);
    }
    EXPECT_EQ(form2()->windowIcon().pixmap(16, 16).toImage(), form5()->windowIcon().pixmap(16, 16).toImage());
}

}  // namespace
