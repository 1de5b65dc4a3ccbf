// Compiled with the include roots of the inputs layer: scoring a group lies above it.
#include "groups/person_scoring.h"
