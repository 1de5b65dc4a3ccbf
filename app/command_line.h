#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "inputs/input_options.h"
#include "reports/report_request.h"

// A person of a table to open at start: the table (or the two forms), the id column, the id;
// with several raters (--raters), the number of the rater to open (--rater N), or nothing for
// the operator to choose one.
struct StartPerson {
  InputOptions tables;
  std::string id;
  std::optional<int> rater;
};

// Files named on the command line, as given (relative to the folder the program starts in).
struct StartFiles {
  std::optional<std::string> items;
  std::optional<std::string> scales;
  std::optional<std::string> norms;
  // --norm-group: the group of a norm set the norm table takes, instead of asking.
  std::optional<std::string> normGroup = std::nullopt;
  std::optional<std::string> profile;
  std::optional<StartPerson> person;
  // --confidence P: the level of the intervals in the reports the window saves.
  std::optional<double> confidence = std::nullopt;
};

// What the command line asks for: the window with these files, the printed profiles or the
// group report of an input without a window, or an exit at once (help, version, a mistake) with
// what to print.
struct CommandLine {
  StartFiles files;
  // --decimal-comma / --decimal-point: the number symbols instead of the regional settings'.
  std::optional<LocaleSymbols> numberSymbols;
  // --report OUT: where the printed profiles go, and what they are made from (any input
  // tiral-score takes); the label and norm files of `files` are loaded first.
  std::optional<std::string> reportOut;
  // --replace: the reports may go into a folder that holds PDF files already.
  bool replace = false;
  // --group-report OUT: the group report of the input, to the file OUT.
  std::optional<std::string> groupReportOut;
  // --change-report OUT EARLIER LATER: a report of each person's change between the two result
  // tables, into the folder OUT; --group-change-report OUT.pdf EARLIER LATER: the programme's.
  std::optional<std::string> changeReportOut;
  std::optional<std::string> groupChangeReportOut;
  std::string earlierTable;
  std::string laterTable;
  // --title, --organisation: atop the reports.
  ReportHeading heading;
  // --left-out FILE: who the group report leaves out, as a table.
  std::optional<std::string> leftOutOut;
  InputOptions reportInput;
  std::optional<int> exitCode;
  std::string standardOutput;
  std::string standardError;
};

// The arguments without the program name. Plain C++: it runs before the toolkit exists, so
// --help and --version work without a display.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
