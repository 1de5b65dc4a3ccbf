// Compiled with the include roots of the group layer: the reports lie above it.
#include "reports/report_run.h"
