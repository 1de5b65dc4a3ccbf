#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/locale_symbols.h"

// What the command line asks tiral-score to do.
struct ScoreOptions {
  std::string normsPath;
  // Profile files and folders in the order given; "-" stands for the list on standard input.
  std::vector<std::string> profilePaths;
  std::string tablePath;  // empty: profiles are read from files
  // Two tables of one assessment each, joined on the id: both set, or neither.
  std::string selfPath;
  std::string otherPath;
  // The id column of the tables, by its name; otherwise their first column.
  std::optional<std::string> idColumn;
  std::string outputPath;  // empty: standard output
  char delimiter = ',';
  bool delimiterGiven = false;
  // A summary of the group written beside the table; empty: none.
  std::string summaryPath;
  // Instead of a table, a norm file made from the group; empty: a table is scored.
  std::string makeNormsPath;
  // Set by --decimal-comma or --decimal-point; otherwise the regional settings decide.
  std::optional<LocaleSymbols> numberSymbols;
  bool help = false;
  bool version = false;
};

// A command line that asks for nothing sensible; the message says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Raises UsageError.
ScoreOptions ParseOptions(const std::vector<std::string>& arguments);

// The text that --help prints.
std::string HelpText();
