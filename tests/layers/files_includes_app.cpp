// Compiled with the include roots of the files layer: the window's header must not be found.
#include "app/qt_window_ops.h"
