// Compiled with the include roots of the statistics layer: figures come from scored profiles,
// not from tables.
#include "tables/answer_table.h"
