#pragma once

#include "reports/report_request.h"

// tiral --group-report: the group report of an input (any input tiral-score takes) as one PDF,
// without a window or a display, written whole or not at all. The persons left out are said on
// standard error; returns the exit status: 0, 1 when persons were left out or a correlation is
// undefined (the report counts them), 2 when nothing was written (a file cannot be used, the
// output would replace an input, no person could be scored).
int RunGroupReport(const ReportRequest& request);
