#pragma once

// The pictures that the windows show when they first appear, drawn when the program was built
// (resources/predraw.cpp) at those sizes and device pixel ratio 1, exactly as Picture draws
// them at any size: the first frame then needs no SVG renderer.

#include <QSize>

#include <cstdint>
#include <span>

struct PreDrawnPicture {
    const char* resource;          // ":/m1"
    QSize natural;                 // the size the SVG file gives itself
    QSize box;                     // the size asked for
    QSize size;                    // the picture in it, its proportions kept
    const std::uint32_t* pixels;   // premultiplied ARGB, row after row, size.width() per row
};

extern const std::span<const PreDrawnPicture> PreDrawnPictures;
