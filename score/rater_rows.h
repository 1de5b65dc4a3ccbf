#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/rater_scores.h"
#include "model/standard_scores.h"
#include "score/standard_score_fields.h"

// The rows of the two tables of a run with several raters per person, each ended with the
// platform's row end.
//
// The main table, one row per person: source, n_raters, se_sum_1..6, se_band_1..6, fe_sum_1..6
// (the raters' mean), fe_band_1..6, fe_min_1..6, fe_max_1..6, r, r_text, r_means, r_means_text,
// agreement_percent, items_with_gap, rwg_1..6 (how much the raters agree on each scale),
// withheld, error. With prorated sheets, se_missing (the self's unanswered items), fe_n_1..6 (the
// raters behind each scale's mean) and prorated (the prorated sums: "SE3 FE1 (2)", two raters'
// sums of scale 1) stand before rwg_1.
//
// The perspectives, one row per person and shown perspective: source, perspective, n_raters,
// fe_sum_1..6, fe_band_1..6, fe_min_1..6, fe_max_1..6, r, r_means, r_means_text,
// agreement_percent; with prorated sheets fe_n_1..6 after them.
//
// A figure that is not shown (too few raters behind it) is an empty field. Scored against a norm
// set with groups, both tables end with norm_group: the group each person was scored against.
// Scored against any norm set, the standard scores' columns follow (StandardScoreFields): in
// the main table all of them, fe_ figures of all others' mean (its interval over the raters
// behind it); in the perspectives' table T and PR of the perspective's mean.
//
// Reals are written as r is: the shortest text that reads back the same double, with the
// decimal symbol of the delimiter.
class RaterRows {
 public:
  RaterRows(char delimiter, bool withGaps, bool normGroups = false, bool standardScores = false)
      : delimiter_(delimiter),
        withGaps_(withGaps),
        normGroups_(normGroups),
        standardScores_(standardScores),
        standardFields_(delimiter) {}

  std::string_view Header();
  // A person with a self-assessment and ratings; without "all others" the external figures are
  // empty and the error says why (`leftOut`, as the scoring said it). `perspectives` names the
  // run's perspectives by index; `unread` is what the row says of ratings that could not be read.
  std::string_view Scored(std::string_view source, const RatedScore& score,
                          const std::vector<std::string>& perspectives, std::string_view leftOut,
                          std::string_view unread, std::string_view normGroup = {},
                          const StandardScores* standard = nullptr);
  // A person that could not be scored: only the source and the message.
  std::string_view Failed(std::string_view source, std::string_view error);

  std::string_view PerspectiveHeader();
  std::string_view Perspective(std::string_view source, std::string_view perspective,
                               const RatersScore& score, std::string_view normGroup = {},
                               const SheetStandings* standings = nullptr);

 private:
  void Start(std::string_view source);
  void Field(std::string_view text);
  void Integer(long value);
  void Real(double value);
  void Raters(const RatersScore& score);
  void MeansCorrelationNames();
  void MeansCorrelation(const RatersScore& score);
  void EmptyFields(int count);
  void Names(std::string_view prefix, std::string_view figure);
  void RaterCounts(const RatersScore& score);
  void NormGroupField(std::string_view normGroup);
  std::string_view Close();

  char delimiter_;
  bool withGaps_;
  bool normGroups_;
  bool standardScores_;
  StandardScoreFields standardFields_;
  std::string row_;
};

// What the withheld column says of the perspectives kept back: "Kolleg/in: 2 < 3", and
// ", in Weitere" after one whose raters are pooled.
std::string WithheldText(const std::vector<WithheldPerspective>& withheld, int pool,
                         const std::vector<std::string>& perspectives);

// What the prorated column says: "SE3 FE1 (2)".
std::string ProratedRatersText(const RatedScore& score);
