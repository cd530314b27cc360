#pragma once

// The mark of the keyboard focus where the style draws none that a person sees at a glance: on
// the grid's current cell while the grid has the focus, and around the answer window while it
// has it. A frame two pixels wide in the style's focus colour (its highlight, darkened as the
// style darkens it for the outline of a focused field), with a line of the highlighted text's
// colour inside it, so that it shows on a highlighted cell as well as on a plain one. Sizes are
// in the window's pixels, so at twice the scale the frame is four pixels of the screen wide.

#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;
class QWidget;

namespace focusmark {
inline constexpr int Width = 2;  // the frame; the inner line is one more pixel
}  // namespace focusmark

// The frame's colour: the palette's highlight, 25 % darker.
QColor FocusColour(const QPalette& palette);

// Draws the mark just inside rect.
void DrawFocusMark(QPainter& painter, const QRect& rect, const QPalette& palette);

// Shows the mark around the whole of `widget`, above its children (a text box's viewport and
// scroll bar) and inside its place, while it has the keyboard focus. What draws it is made the first time the focus
// arrives, so a widget that never has the focus costs nothing more.
void MarkFocusAround(QWidget* widget);
