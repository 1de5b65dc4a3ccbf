// Compiled with the include roots of the tables layer: what a command line needs lies beside it.
#include "cli/argument_list.h"
