#pragma once

// The About window: a short fixed text and an OK button; Esc or Enter closes it from either.

#include "ui_tform4.h"

#include <QDialog>

class TForm4 : public QDialog, public Ui::TForm4 {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click();
    // Esc and Enter close the window; the text box is read-only, so other keys change nothing.
    bool Memo1KeyPress(const QKeyEvent* event);
    bool Button1KeyPress(const QKeyEvent* event);
};
