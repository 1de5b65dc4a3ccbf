#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "files/norm_file.h"
#include "groups/group_gathering.h"
#include "model/report_heading.h"
#include "model/tables.h"

// What the group report shows: the group as gathered, with the files it comes from, the norms
// its bands were placed by (none: no bands), the scales' names and the number symbols.
struct GroupReport {
  std::string createdAt;
  ReportHeading heading;
  std::vector<std::string> inputs;  // one line each, as page 1 names them
  std::optional<std::string> normFile;
  NormTables norms;
  ScaleNames scaleNames;
  char decimalSymbol = ',';
  bool raters = false;
  // Scored with unanswered items allowed: at most this many per scale were prorated.
  std::optional<int> proratedUpTo;
  // Scored against a norm set whose norms carry a reliability: the confidence level (as
  // printed, "95") at which each person's self-view was judged meaningfully higher or lower.
  std::optional<std::string> meaningfulAt;
  GatheredGroup group;
};

// The group report as a PDF document: A4 portrait in the printed profile's style, German,
// its charts readable in a black-and-white print. Every number a chart stands for is also
// written beside it.
QByteArray RenderGroupReportPdf(const GroupReport& report);
