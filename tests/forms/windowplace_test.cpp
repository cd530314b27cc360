/*
 * Checks the geometry that places windows, using plain rectangles, so no window or real screen is
 * needed. Two tables give OnScreen a frame and an area, and PlaceBeside a wanted size, the main
 * window and the screen, and compare the results with places worked out by hand. OnScreen yields
 * only a top left corner, while PlaceBeside yields a whole rectangle, since it may shrink the
 * window, or no value.
 */
#include "forms/windowplace.h"

#include <gtest/gtest.h>

namespace {

TEST(OnScreen, MovesAFrameTheLeastDistanceThatBringsItInside)
{
    struct Case {
        const char* name;
        QRect frame;
        QRect area;
        QPoint place;
    };
    const QRect desktop(0, 0, 1280, 1024);
    const QRect scaled(0, 0, 640, 512);
    // On the desktop, 260 + 1021 = 1281 is one pixel too many, so x becomes 259. A frame larger
    // than the area is aligned with the area's left or top edge; the other axis still moves as
    // usual, as in 512 - 457 = 55.
    const Case cases[] = {
        {"inside", {237, 302, 1021, 457}, desktop, {237, 302}},
        {"touching the right and bottom edges", {259, 567, 1021, 457}, desktop, {259, 567}},
        {"one pixel past the right edge", {260, 302, 1021, 457}, desktop, {259, 302}},
        {"past the bottom", {235, 511, 280, 132}, scaled, {235, 380}},
        {"past both", {485, 404, 503, 260}, scaled, {137, 252}},
        {"above and left of the area", {-30, -5, 100, 100}, scaled, {0, 0}},
        {"wider than the area", {237, 302, 1021, 457}, scaled, {0, 55}},
        {"taller than the area, off to the left", {-50, 100, 200, 600}, scaled, {0, 0}},
        {"an area that does not start at 0, 0 (a panel above and left)", {10, 10, 100, 100}, {40, 30, 600, 400}, {40, 30}},
        {"on a second screen right of the first", {1500, 900, 300, 200}, {1280, 0, 1024, 768}, {1500, 568}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnScreen(c.frame, c.area), c.place);
    }
}

TEST(WindowPlace, TheJournalStandsBesideTheMainWindowWhereItFitsWholeElseSmallerInTheLargestRoom)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(560, 600);
    // The raised case stands at 1080 - 600 = 480. In the smaller case 320 x 600 on the right
    // covers more than 560 x 300 above or 560 x 280 below.
    const struct {
        const char* where;
        QRect main;
        std::optional<QRect> place;
    } cases[] = {
        {"right", QRect(100, 200, 1013, 430), QRect(1113, 200, 560, 600)},
        {"right, raised to fit the screen's height", QRect(100, 700, 1013, 380), QRect(1113, 480, 560, 600)},
        {"left", QRect(700, 100, 1013, 430), QRect(140, 100, 560, 600)},
        {"below", QRect(0, 0, 1600, 430), QRect(0, 430, 560, 600)},
        {"above", QRect(0, 600, 1600, 430), QRect(0, 0, 560, 600)},
        {"smaller, to the right", QRect(0, 300, 1600, 500), QRect(1600, 300, 320, 600)},
        {"nowhere", QRect(0, 0, 1900, 1000), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBeside(size, c.main, screen), c.place) << c.where;
    // The main window where the program opens it on a screen of 1280 × 1024: the room above it
    // is larger than the room below.
    EXPECT_EQ(PlaceBeside(size, QRect(241, 325, 1013, 430), QRect(0, 0, 1280, 1024)), QRect(241, 0, 560, 325));
}

}  // namespace
