// Compiled with the include roots of the group layer: tiral-score lies above it.
#include "score/score_run.h"
