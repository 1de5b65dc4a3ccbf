// Compiled with the include roots of the files layer: the command-line scorer lies above it.
#include "score/score_run.h"
