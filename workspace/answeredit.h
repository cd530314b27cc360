#pragma once

#include "forms/plaintextbox.h"

class QMimeData;

// The answer window's text box. Its pastes (Ctrl+V, Shift+Insert, the context menu's paste, the
// middle button's selection, a drop) read the data's text once and insert a copy of the
// program's own, and paste nothing for missing data or an empty text: Qt 6.4's own paste
// crashes on data without any format, which is what an empty clipboard gives (nothing copied
// yet, or the program that copied has exited, also between two questions of one paste).
// Its copies hold plain text only (PlainTextBox). While it has the keyboard focus it carries the
// focus mark (forms/focusmark.h).
class AnswerEdit : public PlainTextBox {
    Q_OBJECT

public:
    explicit AnswerEdit(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
