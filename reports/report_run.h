#pragma once

#include "reports/report_request.h"

// tiral --report: the printed profile of every person of the input (profile files and folders,
// paths on standard input, a survey export, two forms), as the window's "Profil als PDF
// speichern" writes it, made by the plain profile computation from the answers, norms and labels
// read, without a window or a display. Messages go to standard error; returns the exit status:
// 0, 1 when a person failed (the others are written), 2 when nothing could be done (names
// clash, a label, norm or table file cannot be used, an output would replace an input).
int RunReports(const ReportRequest& request);
