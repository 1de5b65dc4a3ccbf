// Compiled with the include roots of the tables layer: the inputs of a group lie above it.
#include "inputs/group_input.h"
