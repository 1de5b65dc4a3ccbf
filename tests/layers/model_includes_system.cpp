// Compiled with the include roots of the model layer: the calls on the system lie above it.
#include "system/file_handle.h"
