#pragma once

// Every window of the program names itself to the window system by what it is, not by its
// caption: WM_WINDOW_ROLE on X11 is the window's object name ("Form1" the main window,
// "JournalWindow", "Form2".."Form5"), or its class as its meta-object names it where it has
// none ("QFileDialog", "QMessageBox"). Captions change with the language; the role does not,
// so that a session manager, a desktop's window rules or a script finds the same window in
// every language. A role a window set itself is kept.
void NameWindowsByRole();
