#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/run_norms.h"
#include "inputs/result_join.h"
#include "model/reliable_change.h"
#include "statistics/change_summary.h"

// One person of two result tables compared: the change of every scale and how reliable it is,
// the correlations and agreements of both times; or, for a person who cannot be compared, why.
struct ComparedPerson {
  std::string_view source;
  // Nothing when the person cannot be compared (`error` says why).
  std::optional<PersonChange> change;
  std::optional<double> rEarlier;
  std::optional<double> rLater;
  std::optional<double> agreementEarlier;
  std::optional<double> agreementLater;
  // The norm set's name of the group the person was judged against; empty without groups.
  std::string_view normGroup;
  // The group itself, and the raters behind the FE sums at each time (1 for one sheet): what a
  // report of the person needs beside the change for the intervals and the self–other
  // differences of both times.
  const NormGroup* group = nullptr;
  int earlierRaters = 1;
  int laterRaters = 1;
  std::string error;
};

// Compares the persons of two result tables against the norms of a norm set, the group of each
// person from --norm-group or else from the later table's norm_group column, at one confidence
// level; and sums up those compared. The one computation behind tiral-score --change, its
// --change-summary and the reports of change.
class ChangeComparison {
 public:
  // Raises TiralError when the norms cannot judge a change: a norm file of 24 lines, a set
  // without a reliability for a scale, a set with groups and neither --norm-group nor a
  // norm_group column in the later table.
  ChangeComparison(const RunNorms& norms, const ResultJoin& join, double confidence);

  // The person compared; each compared person is added to the summary.
  ComparedPerson Compare(const ResultJoin::Person& person);

  const ChangeSummary& Summary() const { return summary_; }
  double Z() const { return z_; }

 private:
  std::string Place(Wave wave) const;

  const RunNorms& norms_;
  const ResultJoin& join_;
  double z_;
  std::vector<ChangeErrors> errors_;  // of each group of the set, in its order
  ChangeSummary summary_;
};

// Reads --norms FILE for a comparison: a norm set (a norm file of 24 lines has no reliabilities),
// each person's group chosen by --norm-group, else, in a set with groups, by the later table's
// norm_group column. Raises TiralError, the file's errors and why the norms do not do.
RunNorms ReadChangeNorms(const std::string& path, const LocaleSymbols& symbols,
                         std::string_view symbolsFrom, const InputOptions& input);

// Why a set of norms cannot judge a change, naming the group, assessment and scale without a
// reliability; empty when it can.
std::string MissingReliability(const NormSet& set);
