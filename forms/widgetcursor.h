#pragma once

class QWidget;

// Puts cursor number 1 (see cursor/anicursor.h) on widget and keeps it animated there while the
// widget lives; the standard arrow while the slot is empty.
void UseCursorNumber1(QWidget* widget);
