#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/argument_list.h"
#include "cli/output_check.h"
#include "inputs/perspective_naming.h"
#include "model/locale_symbols.h"
#include "model/rater_scores.h"
#include "tables/table_reading.h"

// What a command line names as the input of a group, as both programs take it: profile files
// and folders ("-" for paths on standard input), a survey export of one form (--table), or the
// two forms (--self, --other), the id column of the tables (--id), and the decimal symbol of
// the numbers in the norm files (--decimal-comma, --decimal-point).
struct InputOptions {
  std::vector<std::string> profilePaths;
  std::string tablePath;
  std::string selfPath;
  std::string otherPath;
  std::optional<std::string> idColumn;
  // Set by --decimal-comma or --decimal-point; otherwise the regional settings decide.
  std::optional<LocaleSymbols> numberSymbols;
  // --raters: the rows of --other with one id are that person's raters; --perspective names
  // the column that says each rater's perspective; --min-raters the raters a perspective, and
  // "all others", need to be shown (N for all, PERSPECTIVE=K for one).
  bool raters = false;
  std::optional<std::string> perspectiveColumn;
  std::optional<int> minRaters;
  std::vector<std::pair<std::string, int>> perspectiveMinimums;
  // --perspective-order: the perspectives' order in every table and report; --perspective-alias
  // SPELLING=NAME (repeatable): another spelling of a perspective; --pool-small NAME: the
  // perspective that pools the raters of perspectives below their minimum.
  std::vector<std::string> perspectiveOrder;
  std::vector<std::pair<std::string, std::string>> perspectiveAliases;
  std::optional<std::string> poolSmall;
  // --norm-group-column: the column of --table or --self that says each person's norm group
  // (the group of a norm set they are scored against, and of a norm set made); --norm-group:
  // the one group of a norm set that everyone is scored against.
  std::optional<std::string> normGroupColumn;
  std::optional<std::string> normGroup;
  // --confidence P: the level in percent (50 < P < 100) of the confidence intervals and the
  // critical differences of scores against a norm set.
  std::optional<double> confidence;
  // How the tables' answers are read (--missing, --max-missing, --missing-codes, --se-columns,
  // --fe-columns, --columns, --answer-labels, --encoding).
  TableReading reading;
  // The options about reading tables given, in order (each may be given once).
  std::vector<std::string> tableOptions;

  // Profiles come from tables (one or two), which have ids; else from profile files.
  bool FromTables() const { return !tablePath.empty() || !selfPath.empty(); }
  bool Empty() const {
    return profilePaths.empty() && tablePath.empty() && selfPath.empty() && otherPath.empty();
  }
  // Every file named as an input (tables, and profile files and folders but "-").
  std::vector<RunFile> NamedFiles() const;
  // The raters a perspective needs unless --min-raters names it, and "all others" always.
  int GeneralMinimum() const { return minRaters.value_or(kDefaultMinimumRaters); }
  static constexpr int kDefaultMinimumRaters = 3;
  double Confidence() const { return confidence.value_or(kDefaultConfidence); }
  static constexpr double kDefaultConfidence = 95.0;
  // How the perspectives are named, ordered, spelt and pooled.
  PerspectiveNaming Naming() const;
};

// The minimum number of raters of each perspective, by its index: as --min-raters names it
// (without regard to letter case, an alias for its perspective), or the general one.
std::vector<int> PerspectiveMinimums(const InputOptions& options,
                                     const std::vector<std::string>& perspectives);

// Who of a person's raters is shown, by the options: the perspectives' minimums, the general
// one, the pool among `perspectives` and how many gaps a scale may have and be prorated (none
// unless --missing prorate).
RaterRules RaterRulesOf(const InputOptions& options, const std::vector<std::string>& perspectives);

// Every option TakeInputArgument takes.
std::vector<std::string_view> InputOptionNames();

// Takes the argument when it names an input: an operand (a profile) or one of the options
// above, with its value from the list. False for any other argument. Raises UsageError.
bool TakeInputArgument(const Argument& argument, ArgumentList& list, InputOptions& options);

// Raises UsageError when the options about reading tables are given without a table, or do not
// fit the kind of table given.
void CheckTableReading(const InputOptions& options);

// Raises UsageError when --norm-group and --norm-group-column are both given, or the column
// without a table.
void CheckNormGroups(const InputOptions& options);

// Raises UsageError unless the options name exactly one kind of input, completely (--self
// with --other, --id with a table, '-' at most once).
void CheckInput(const InputOptions& options);

// What chose the decimal symbol of a run: the option given, or the regional settings.
std::string SymbolsFrom(const std::optional<LocaleSymbols>& given);

// The lines of --help that describe the input options, shared by both programs.
extern const char* const kInputOptionsHelp;
