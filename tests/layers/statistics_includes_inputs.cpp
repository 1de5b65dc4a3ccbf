// Compiled with the include roots of the statistics layer: the inputs of a group lie beside it.
#include "inputs/group_input.h"
