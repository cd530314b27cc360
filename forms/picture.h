#pragma once

// The program's pictures: the SVG files of the resources as icons that draw each file once per
// size and mode and share that drawing with every control showing the same picture.
//   Picture(":/m1")    -> the thin fish; the seven fish draw it once at 48 × 48, not seven times
//   Picture(":/nosuch") -> an icon that draws nothing (a null pixmap at every size)
// Unlike QIcon(":/m1"), it needs no look-up of the file's type and no icon plug-in.

#include <QIcon>
#include <QString>

#include <functional>

QIcon Picture(const QString& resource);

// The same picture, offering the sizes a window's icon is handed to the window system in:
// 16, 32 and 48 pixels (a picture that offers none is drawn at 16, 32, 64 and 128).
QIcon WindowPicture(const QString& resource);

// An icon that `make` gives the first time it is drawn or measured, and not before: for a
// picture that the first frame does not show. Reports itself as not null without making it.
QIcon DeferredIcon(std::function<QIcon()> make);
