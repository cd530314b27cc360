#pragma once

// What the two save windows share: the path typed in three fields, the growing name field, and
// the keys of a dialog switched off.

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLineEdit;

// The drive text, ":\", the name text, "." and the extension text, exactly as typed:
//   "C" "2" "txt" -> "C:\2.txt"        " d " "" "" -> " d :\."
QString SavePath(const QLineEdit* drive, const QLineEdit* name, const QLineEdit* extension);

// On a change of the name field's text: with more than 7 characters the field grows by 5 px,
// the dot moves to its left + width − 4 and the extension field to its left + width + 12. It
// never shrinks; every further change past 7 characters grows it again.
void GrowNameField(QLineEdit* name, QWidget* dot, QWidget* extension);

// A window whose Enter and Esc do nothing of QDialog's own: no default button, no closing by
// Esc. The title bar's close button still hides it.
class SaveWindow : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
