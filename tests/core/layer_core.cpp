// The twin of layer_widget.cpp that must compile: a core header and a Qt Core one.
#include "core/numbertext.h"

#include <QString>

QString Anything() { return FormatCount(1); }
