#pragma once

#include "reports/report_request.h"

// tiral --change-report OUT EARLIER LATER: a report of each person's change between two result
// tables of tiral-score, judged against the norm set of --norms by the comparison of
// tiral-score --change, one PDF per person into the folder OUT under their id, without a window
// or a display. Returns the exit status: 0, 1 when a person could not be compared (the others
// are written; said on standard error), 2 when nothing could be done (the tables or the norms
// cannot be used, names clash, an output would replace an input).
int RunChangeReports(const ReportRequest& request);

// tiral --group-change-report OUT.pdf EARLIER LATER: the programme's change as one PDF, from the
// same computation as tiral-score --change-summary, written whole or not at all. Returns 0, 1
// when persons could not be compared (the report counts them), 2 when nothing was written.
int RunGroupChangeReport(const ReportRequest& request);
