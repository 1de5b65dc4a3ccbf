#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/prorating.h"
#include "model/scoring.h"
#include "model/standard_scores.h"
#include "score/standard_score_fields.h"

// The decimal symbol of the reals in a table with this delimiter.
char TableDecimalSymbol(char delimiter);

// What the error column says of undefined correlations: r's message as it is, r_means's
// named ("r_means: Invalid floating point operation"); empty when both are defined.
std::string CorrelationErrors(std::string_view correlationError,
                              std::string_view meansCorrelationError);

// The rows of the output table, each ended with the platform's row end:
// source, se_sum_1..6, se_band_1..6, fe_sum_1..6, fe_band_1..6, r, r_text, r_means,
// r_means_text, agreement_percent, items_differing, error; with unanswered items allowed,
// se_missing, fe_missing and prorated before error, and the sums as reals. Scored against a norm
// set with groups, norm_group after error: the group each profile was scored against. Scored
// against any norm set, the standard scores' columns after those (StandardScoreFields).
class ResultRows {
 public:
  explicit ResultRows(char delimiter, bool withGaps = false, bool normGroups = false,
                      bool standardScores = false)
      : delimiter_(delimiter),
        withGaps_(withGaps),
        normGroups_(normGroups),
        standardScores_(standardScores),
        standardFields_(delimiter) {}

  std::string_view Header();
  // A scored profile of a table without unanswered items; an undefined correlation leaves r and
  // r_text (r_means and r_means_text) empty and its message in the error column.
  std::string_view Scored(std::string_view source, const ProfileScore& score,
                          std::string_view normGroup = {},
                          const StandardScores* standard = nullptr);
  // A profile scored with unanswered items allowed: a scale without a sum has empty sum and
  // band, and what could not be computed is in the error column.
  std::string_view Scored(std::string_view source, const ProratedScore& score,
                          std::string_view normGroup = {},
                          const StandardScores* standard = nullptr);
  // A profile that could not be scored: only its source and the message.
  std::string_view Failed(std::string_view source, std::string_view error);

 private:
  void Start(std::string_view source);
  void Field(std::string_view text);
  void Figure(std::string_view text);
  void Sheet(const ScaleSums& sums, const ScaleBands& bands);
  void Integer(long value);
  void EmptyFields(int count);
  std::string_view End(std::string_view normGroup = {}, const StandardScores* standard = nullptr,
                       bool header = false);

  void Real(double value);
  void Correlation(const std::optional<double>& correlation);
  void ProratedSheetFigures(const ProratedSheet& sheet);

  char delimiter_;
  bool withGaps_;
  bool normGroups_;
  bool standardScores_;
  StandardScoreFields standardFields_;
  std::string row_;  // reused, so a row costs no allocation
};
