#pragma once

// The menu bar from the keyboard, as in other programs of the desktop: Alt pressed and released
// alone, or F10, puts the menu bar in its keyboard mode with its first item highlighted (the
// arrows move along it and open a menu, Enter or Space runs the item, Esc leaves it and gives
// the focus back); pressed again they leave it. Alt alone is the style's (see
// CreateProgramStyle); F10 is added here. An item of the bar itself that has a shortcut and no
// menu shows the shortcut in its tooltip, since the bar shows no shortcut text of its own:
//   "Журнал", Ctrl+J -> tooltip "Журнал (Ctrl+J)"
// The items' captions stay as they are.

class QMainWindow;

void UseMenuBarKeys(QMainWindow* window);
