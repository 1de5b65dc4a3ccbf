// Compiled with the include roots of the files layer: the tables of answers lie above it.
#include "tables/answer_table.h"
