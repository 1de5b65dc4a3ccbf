// Compiled with the include roots of the tables layer: reading a table knows nothing of the
// figures made from it.
#include "statistics/group_summary.h"
