#pragma once

// A text box of plain text whose copies (Ctrl+C, Ctrl+X, a drag, the selection that the middle
// button pastes elsewhere) hold the selected text as plain text only. Qt's own box also offers
// the selection as HTML and as an OpenDocument file, both written whenever another program asks
// for any kind of the data: seconds for a selection of megabytes, with the window frozen.
//   a selection «1 2» of a box -> the data's formats {"text/plain"}, its text «1 2»

#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
