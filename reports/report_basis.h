#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/output_check.h"
#include "groups/run_norms.h"
#include "model/locale_symbols.h"
#include "model/profile_report.h"
#include "reports/report_request.h"

// What every printed report of a run shows beside the answers: labels, norms (each person's, as
// --norm-group or --norm-group-column choose them in a norm set) and the norm file's name, the
// number symbols, when it was made.
struct ReportBasis {
  ReportLabels labels;
  RunNorms norms;
  std::optional<std::string> normFile;
  LocaleSymbols symbols;
  std::string createdAt;
  ReportHeading heading;
};

// Runs a run of reports: what stops it (RunStopped, and what cannot be read before it starts)
// is said on standard error, and the exit status is then 2.
int RunWithoutWindow(const std::function<int()>& run);

// Reads the label and norm files the request names; a file that cannot be used stops the run
// (RunStopped) before anything is written.
ReportBasis ReadBasis(const ReportRequest& request);

// The files the run reads, for the check that no output replaces one of them.
std::vector<RunFile> InputsOf(const ReportRequest& request);
