// Compiled with the include roots of the model layer: the window's header must not be found.
#include "app/tform_tiral.h"
