// Must not compile: the core is built against Qt Core alone.
#include <QWidget>

QWidget* Anything() { return nullptr; }
