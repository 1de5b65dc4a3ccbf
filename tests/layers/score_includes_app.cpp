// Compiled with the include roots of tiral-score: the window's program is no part of it.
#include "app/tform_tiral.h"
