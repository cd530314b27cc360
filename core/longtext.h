#pragma once

// A text as a box, a tooltip or the journal quotes it: whole up to 401 characters, beyond that
// its first 200 characters, "…" and its last 200. A message, tooltip or journal entry that
// quotes a cell holding megabytes would otherwise take seconds to lay out (a megabyte in a
// message box: 8 s) and fill the screen or the file; both ends stay, so the quoted text's start
// and what is said of it are seen. No character is cut in half.
//   "12" -> "12"      «7» × 1,000 -> «7» × 200 + "…" + «7» × 200

#include <QString>

#include <optional>

// The two ends a long text keeps; none for a text of up to 401 characters.
struct TextEnds {
    QString head;
    QString tail;
};
std::optional<TextEnds> LongTextEnds(const QString& text);

QString WithMiddleLeftOut(const QString& text);
