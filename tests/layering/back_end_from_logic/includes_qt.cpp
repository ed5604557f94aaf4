// Compiled as part of the logic, which links no window system: the build
// must refuse it, since the header lies outside every include root the logic sees.
#include "qt/qt_window_system.h"
