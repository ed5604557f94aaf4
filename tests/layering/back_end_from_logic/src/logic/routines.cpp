// The logic reaching into the window systems: refused by the real list of
// allowed edges, whichever of the two it names.
#include "headless/headless_window_system.h"
#include "qt/qt_window_system.h"
