// Compiled with the include roots of the reports layer: the window lies above it.
#include "app/tform_tiral.h"
