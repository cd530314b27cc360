#pragma once

// A screen reader reads what a control's tooltip says. For every widget of a window that has a
// tooltip, the tooltip becomes its accessible description, and its accessible name unless the
// control shows a text of its own to read: a label, or a button whose caption has a word in it
// ("Вычислить", "OK"), keeps that text as its name, so what is heard matches what is seen. A
// picture button, a button of a sign ("/", "="), a field or a slider is named by its tooltip.
//   BitBtn1 (a floppy), tooltip T       -> name T, description T
//   Button1 "Вычислить", tooltip T      -> name "Вычислить", description T

class QWidget;

// For `window` and every widget inside it now; the widgets added later are not seen.
void NameControlsByToolTips(QWidget* window);

// For one widget, after its tooltip changed (the fish, which tell their state): a widget
// without a tooltip keeps the names it has.
void NameByToolTip(QWidget* widget);
