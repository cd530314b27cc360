#pragma once

// A fresh main window (with the four windows shown from it) for every test, shown offscreen.
// Error boxes and the help message are recorded instead of shown, so no test waits on them.

#include "app/startup.h"
#include "app/tform1.h"
#include "forms/errorbox.h"
#include "app/helpmessage.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TForm1& form() { return *windows_.form1; }
    Workspace& ws() { return windows_.form1->workspace(); }
    QDialog* form2() const { return windows_.form2(); }
    QDialog* form3() const { return windows_.form3(); }
    QDialog* form4() const { return windows_.form4(); }
    QDialog* form5() const { return windows_.form5(); }

    QString cell(int column, int row) { return ws().cell(column, row); }
    // The texts of the visible matrix, row by row.
    QStringList visibleCells();
    void setCell(int column, int row, const QString& text) { ws().setCell(column, row, text); }
    // Opens the in-place editor of a visible matrix cell, types the text key by key, and with
    // `commit` presses Enter and lets the editor close.
    void typeIntoCell(int column, int row, const QString& text, bool commit = true);
    // A real left click in the middle of the button.
    static void click(QAbstractButton* button);

    // The texts of the error boxes and help messages shown since the test began, in order.
    const QStringList& errors() const { return errors_; }
    const QStringList& helpTexts() const { return helpTexts_; }
    const QStringList& helpTitles() const { return helpTitles_; }

    // Runs `trigger`, which opens a modal window; once it is open, `drive` gets it (and must
    // close it); without `drive` it is closed at once. Returns whether a modal window opened.
    bool runModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& drive = {});

private:
    ProgramWindows windows_;
    QStringList errors_;
    QStringList helpTexts_;
    QStringList helpTitles_;
    ErrorPresenter previousErrors_;
    HelpPresenter previousHelp_;
    QChar previousSeparator_;
};
