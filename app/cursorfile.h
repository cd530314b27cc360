#pragma once

#include <QString>
#include <QStringList>

// Where the program looks for its animated cursor, in this order: beside its own folder
// (<bin>/../Skull.ani, where the build tree keeps it for the program in bin/), then the data
// folder installed beside the program's own (<prefix>/bin/trivix finds
// <prefix>/share/trivix/Skull.ani, whatever the prefix). Never the folder it was started in: a
// program does not take its data from wherever it happens to be started.
//
//   CursorFileCandidates("/opt/t/bin") -> {"/opt/t/bin/../Skull.ani",
//                                          "/opt/t/bin/../share/trivix/Skull.ani"}
//   CursorFileCandidates("")           -> {}   (the program's folder is not known)
QStringList CursorFileCandidates(const QString& programFolder);

// Loads cursor number 1 from the first candidate that gives a cursor: one that is missing,
// cannot be read or is broken is passed over for the next, without a word. False, with the slot
// empty (the grid shows the arrow), when none does.
bool LoadProgramCursor(const QString& programFolder);
