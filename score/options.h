#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/argument_list.h"
#include "inputs/input_options.h"

// What the command line asks tiral-score to do.
struct ScoreOptions {
  InputOptions input;
  std::string normsPath;
  // The scale names file the window reads, for the labels of an SPSS output; empty: none.
  std::string scalesPath;
  std::string outputPath;  // empty: standard output
  char delimiter = ',';
  bool delimiterGiven = false;
  // --bom: the CSV files written start with a UTF-8 byte-order mark, which spreadsheet programs
  // need to show umlauts; standard output and SPSS data files never get one.
  bool byteOrderMark = false;
  // A summary of the group written beside the table; empty: none.
  std::string summaryPath;
  // The item analysis of the group written beside the table; empty: none.
  std::string itemAnalysisPath;
  // With several raters: the figures of every shown perspective of every person; empty: none.
  std::string perspectivesPath;
  // Instead of a table, a norm file made from the group; empty: a table is scored.
  std::string makeNormsPath;
  // A norm set made from the group, beside the table (with --norms) or instead of it; empty:
  // none. --norm-description: what its norms describe, atop it.
  std::string makeNormSetPath;
  std::optional<std::string> normDescription;
  // --change EARLIER LATER: instead of scoring, two result tables compared; empty: none.
  // --change-summary: how the group changed, beside the comparison; empty: none.
  std::string changeEarlierPath;
  std::string changeLaterPath;
  std::string changeSummaryPath;
  // The input options and profiles given, in order, for what --change takes of them.
  std::vector<std::string> inputArguments;
  bool help = false;
  bool version = false;
  bool listOptions = false;
};

// Whether the run compares two result tables (--change).
bool ComparesTables(const ScoreOptions& options);

// Whether the run makes norms and scores no table: --make-norms, or --make-norm-set without
// --norms.
bool MakesOnlyNorms(const ScoreOptions& options);

// Reads the arguments after the program name. Raises UsageError.
ScoreOptions ParseOptions(const std::vector<std::string>& arguments);

// Every option the program takes, in byte order, as --list-options prints them.
std::vector<std::string> OptionNames();

// The text that --help prints.
std::string HelpText();
