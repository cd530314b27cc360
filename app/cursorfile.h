#pragma once

#include <QString>

// Where the program finds its animated cursor: "../Skull.ani" relative to the working folder
// when that file is there, so a program started from its own build folder uses the copy beside
// it; otherwise the installed copy in the data folder beside the program's own folder
// (<prefix>/bin/trivix finds <prefix>/share/trivix/Skull.ani, whatever the prefix).
//
//   CursorFilePath("/home/u/trivix/bin", "/usr/bin")   -> "/home/u/trivix/bin/../Skull.ani"
//                                                          when /home/u/trivix/Skull.ani exists
//   CursorFilePath("/home/u", "/usr/bin")              -> "/usr/bin/../share/trivix/Skull.ani"
//                                                          when /home/u/../Skull.ani does not
//
// When neither exists, the working folder's path: loading it fails, and the grid shows the
// arrow, as when nothing is installed.
QString CursorFilePath(const QString& workingFolder, const QString& programFolder);
