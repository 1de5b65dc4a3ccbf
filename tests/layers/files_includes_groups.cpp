// Compiled with the include roots of the files layer: the group readers lie above it.
#include "groups/group_input.h"
