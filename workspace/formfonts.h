#pragma once

// Fonts of the forms at exact pixel heights.

class QWidget;

// Gives every widget of the tree that carries the property fontPixelSize (set in the forms,
// whose font element knows only points) its font at that many pixels, the root first.
void ApplyPixelFontSizes(QWidget* root);
