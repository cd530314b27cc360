#pragma once

// A main window larger than its screen: at twice the scale a 1280 x 1024 screen holds 640 x 512
// of the window's pixels, and the window's 1021 x 457 would leave its right part, its title
// bar's buttons with it, beyond the screen's edge. Such a window opens at the largest size that
// fits the screen's available area, and what its menu bar leaves of it scrolls both ways, so
// that every control can be reached (moving the focus with Tab also scrolls to the control).
// On a screen where the window fits, nothing changes: the same frame, no scrolling part.
//
//   PlaceFittingScreen(w, {237, 302, 1021, 457}) on 1280 x 1024 -> frame 1021 x 457 at 237, 302
//   PlaceFittingScreen(w, {237, 302, 1021, 457}) on 640 x 512   -> frame 640 x 457 at 0, 55,
//                                                                  its content scrolled

#include <QRect>

class QMainWindow;

// Places `window`, not shown yet, by its outer frame as PlaceWindow does; where that frame is
// larger than the available area of the screen that holds its middle, the frame is cut to the
// area and the window's central widget goes into a scroll area that keeps it at its designed size.
void PlaceFittingScreen(QMainWindow* window, const QRect& outer);
