#pragma once

#include <optional>
#include <string>

#include "inputs/input_options.h"
#include "model/locale_symbols.h"
#include "model/report_heading.h"

// What a run of reports without a window is asked to do: which input to read, with which
// labels, norms and number symbols, and where to write.
struct ReportRequest {
  InputOptions input;
  // The folder of the person reports (or the one report's file), or the group report's file.
  std::string out;
  std::optional<std::string> items;
  std::optional<std::string> scales;
  std::optional<std::string> norms;
  // The number symbols instead of the regional settings'.
  std::optional<LocaleSymbols> numberSymbols;
  ReportHeading heading;
  // The group report's table of those it left out.
  std::optional<std::string> leftOut;
  // --replace: the person reports may go into a folder that holds PDF files already.
  bool replace = false;
  // The reports of change: the result tables of both times.
  std::string earlierTable;
  std::string laterTable;
};
