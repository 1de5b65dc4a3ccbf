#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "groups/change_comparison.h"
#include "statistics/change_summary.h"

// The rows of the table of a comparison of two result tables (tiral-score --change), each ended
// with the platform's row end:
//
// source, se_earlier_1..6, se_later_1..6, se_change_1..6, se_rci_1..6, se_reliable_1..6, the
// same five for fe, r_earlier, r_later, agreement_earlier, agreement_later, error; with a norm
// set of groups, norm_group before error.
//
// A figure that cannot be worked out is empty: a scale without a sum at either time has no
// change, a change without a measurement error (SD 0) no RCI. A person who cannot be compared has
// only the source and the error. Reals are written as r is (the shortest text that reads back
// the same double, with the table's decimal symbol); reliable is 1, 0 or -1.
class ChangeRows {
 public:
  ChangeRows(char delimiter, bool normGroups);

  std::string_view Header();
  std::string_view Row(const ComparedPerson& person);

 private:
  void Field(std::string_view text);
  void Real(const std::optional<double>& value);
  void EmptyFields(int count);
  std::string_view End();

  char delimiter_;
  char decimal_;
  bool normGroups_;
  std::string row_;
};

// The table of --change-summary, a row per assessment and scale: assessment, scale, n,
// mean_change, sd_change, d_z, reliably_higher, unchanged, reliably_lower.
std::string ChangeSummaryText(const ChangeSummary& summary, char delimiter);
