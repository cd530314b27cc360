#pragma once

#include <functional>

class QWidget;

// Opens the field's context menu as the right mouse button does; once it is open, `beforePaste`
// runs, then its paste command (if it has one) is chosen and the menu closes. Returns whether
// the menu had a paste command.
bool PasteFromContextMenu(QWidget* field, const std::function<void()>& beforePaste);
