#pragma once

// Where the program's windows stand on the screen: the five windows at their places, moved
// onto the screen where a place would leave part of a window off it, the journal's window
// beside the main window, and the message boxes in the middle of the screen, frames included.

#include <QMargins>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// The top left corner of a frame moved the least distance that brings it inside `area`; a
// frame wider or taller than the area stands at the area's left or top edge.
//   OnScreen({237, 302, 1021, 457}, {0, 0, 1280, 1024}) -> 237, 302   (already inside)
//   OnScreen({235, 511, 280, 132},  {0, 0, 640, 512})   -> 235, 380
//   OnScreen({237, 302, 1021, 457}, {0, 0, 640, 512})   -> 0, 55
QPoint OnScreen(const QRect& frame, const QRect& area);

// Places a window that is not shown yet by its outer frame (left, top, width, height on the
// screen): the client size that the usual sizeable frame leaves (4 px borders, a 19 px title
// bar), and the frame's corner at the place, or moved onto the screen that holds the place
// (OnScreen). The system's window manager puts the frame there, whatever its borders.
//   PlaceWindow(w, {235, 511, 280, 132}) -> client 272 × 105, frame at 235, 511
void PlaceWindow(QWidget* window, const QRect& outer);

// A window, not shown yet, whose frame would not fit the available area of its screen: its
// content goes into a scroll area that keeps it at the size it needs (the designed size of a
// form without a layout, the smallest its layout allows), and the window is cut to the area
// and moved inside it, as the main window is (PlaceFittingScreen). A window that fits stays as
// it is. Every window made by MakeForm with a place, and the windows placed beside the main
// window, go through it.
void ScrollWhereLargerThanScreen(QWidget* window);

// The margins (title bar and borders) of the frame that `window` has or will have: its own
// where the system already knows them, else those of another visible window; none when no
// window shows a frame.
QMargins KnownFrameMargins(const QWidget* window);

// Where a frame of `frame` size stands centred in `area`, rounded towards its top left.
//   CentredFramePlace({200, 100}, {0, 0, 1280, 1024}) -> 540, 462
QPoint CentredFramePlace(QSize frame, const QRect& area);

// Where a window of `size` stands beside the main window's frame `main`, within `screen`, so that
// the student sees both: to the right of it, else to the left, below, above, the first where it
// fits whole, at the main window's top or left edge as far as the screen allows. Where it fits
// whole nowhere, it is made smaller to the largest room beside the main window, but not below
// MinimumBeside; none where even that does not fit.
inline constexpr QSize MinimumBeside{320, 240};
std::optional<QRect> PlaceBeside(const QSize& size, const QRect& main, const QRect& screen);

// Places `window` (not shown yet) by its frame, with the frame the other windows show, beside
// `main` on the screen of `main` (PlaceBeside); where no place beside it fits, over `main`,
// made smaller where it is larger than the screen's free area, and wholly within it.
void PlaceBesideWindow(QWidget* window, const QWidget* main);

// A message box in the middle of its screen, its frame included. Qt places a box without a
// parent by a guess of the frame (40 px of title bar where it knows none) or leaves it to the
// window manager, which put it up to 30 px above the middle. This box centres itself once it
// has its final size, with the frame that the program's other windows show.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void setVisible(bool visible) override;
};
