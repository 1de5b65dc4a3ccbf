// Compiled with the include roots of tiral-score: the reports are the window program's.
#include "reports/report_run.h"
