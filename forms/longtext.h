#pragma once

// A text as a box or a tooltip shows it: whole up to 401 characters, beyond that its first 200
// characters, "…" and its last 200. A message or tooltip that quotes a cell holding megabytes
// would otherwise take seconds to lay out (a megabyte: 8 s) and fill the screen; both ends stay,
// so the quoted text's start and what is said of it are seen. No character is cut in half.
//   "12" -> "12"      «7» × 1,000 -> «7» × 200 + "…" + «7» × 200

#include <QString>

QString WithMiddleLeftOut(const QString& text);
