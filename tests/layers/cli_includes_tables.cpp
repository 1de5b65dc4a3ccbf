// Compiled with the include roots of the command-line layer: the tables lie beside it.
#include "tables/answer_table.h"
