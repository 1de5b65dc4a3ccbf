#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/prorating.h"
#include "model/rater_scores.h"
#include "model/scoring.h"
#include "model/standard_scores.h"
#include "statistics/figure_statistics.h"

// How many profiles of a group fall in each band of one scale.
using BandCounts = OneBasedArray<std::uint64_t, kBandCount>;

// How self and others differ on one scale over a group: SE sum minus FE sum (the others' mean
// with several raters), and how many see themselves higher, the same, lower.
struct DifferenceFigures {
  FigureStatistics statistics;  // no median
  std::uint64_t selfHigher = 0;
  std::uint64_t same = 0;
  std::uint64_t selfLower = 0;
};

// The correlations counted in twenty bins of 0.1 from -1 (1 itself in the last), the agreement
// in ten bins of ten percent (100 in the last).
inline constexpr int kCorrelationBins = 20;
inline constexpr int kAgreementBins = 10;

// A group scored against a norm set: each scale's T over the persons with one (no median), and
// per scale the persons whose self-view is meaningfully higher, and lower, than the others' view
// of them (|diff| above the critical difference), of those for whom that can be judged.
struct StandardScoreFigures {
  OneBasedArray<FigureStatistics, kScaleCount> seT;
  OneBasedArray<FigureStatistics, kScaleCount> feT;
  OneBasedArray<std::uint64_t, kScaleCount> judged{};
  OneBasedArray<std::uint64_t, kScaleCount> selfHigher{};
  OneBasedArray<std::uint64_t, kScaleCount> selfLower{};

  const OneBasedArray<FigureStatistics, kScaleCount>& TOf(Assessment assessment) const {
    return assessment == Assessment::SE ? seT : feT;
  }
};

// What describes a scored group, figure by figure: every scale sum of both assessments with the
// profiles per band, the correlation and the agreement. Plain figures; the CSV summary and the
// reports each write them in their own way.
struct GroupFigures {
  OneBasedArray<FigureStatistics, kScaleCount> seSums;
  OneBasedArray<FigureStatistics, kScaleCount> feSums;
  OneBasedArray<BandCounts, kScaleCount> seBands;
  OneBasedArray<BandCounts, kScaleCount> feBands;
  // Profiles with an undefined correlation are not counted in it; alike with the correlation of
  // the scale means.
  FigureStatistics correlation;
  FigureStatistics meansCorrelation;
  FigureStatistics agreement;
  std::array<std::uint64_t, kCorrelationBins> correlationBins{};
  std::array<std::uint64_t, kCorrelationBins> meansCorrelationBins{};
  std::array<std::uint64_t, kAgreementBins> agreementBins{};
  OneBasedArray<DifferenceFigures, kScaleCount> differences;
  // Profiles scored with unanswered items allowed: those with at least one prorated scale
  // (nothing when the group was scored without).
  std::optional<std::uint64_t> proratedProfiles;
  // Only for a group scored against a norm set.
  std::optional<StandardScoreFigures> standardScores;

  const OneBasedArray<FigureStatistics, kScaleCount>& SumsOf(Assessment assessment) const {
    return assessment == Assessment::SE ? seSums : feSums;
  }
  const OneBasedArray<BandCounts, kScaleCount>& BandsOf(Assessment assessment) const {
    return assessment == Assessment::SE ? seBands : feBands;
  }
};

// Gathers the figures of a group as its profiles are scored: only the correlations are kept
// (for their medians), everything else is counted, so memory hardly grows with the group.
class GroupSummary {
 public:
  GroupSummary();

  void Add(const ProfileScore& score);
  // A person with several raters: the self-assessment's sums and the raters' mean sums (reals,
  // each kept for its median), with their bands, r and agreement. Needs "all others".
  void Add(const RatedScore& score);
  // A profile with unanswered items allowed: each figure counts the profiles that have it (a
  // scale only with its sum, the difference with both sums); the sums are kept as reals.
  void Add(const ProratedScore& score);
  // The standard scores of a person counted by one of the above, scored against a norm set;
  // a group whose norms are a set has the figures of them even when nobody counts.
  void Add(const StandardScores& scores);
  void ExpectStandardScores() { standard_ = true; }
  // Reorders the kept correlations.
  GroupFigures Figures();

 private:
  std::vector<CountedFigure> sums_;   // SE scales 1..6, then FE scales 1..6
  std::vector<RealFigure> meanSums_;  // FE scales 1..6 of persons with several raters
  std::vector<RealFigure> realSums_;  // SE, then FE scales 1..6 of prorated scoring
  std::vector<BandCounts> bands_;     // in the same order
  void AddDifference(int scale, double self, double others);

  void AddCorrelations(const std::optional<double>& correlation,
                       const std::optional<double>& meansCorrelation);

  RealFigure correlation_;
  RealFigure meansCorrelation_;
  CountedFigure agreement_;
  std::vector<RunningFigure> differences_;  // scales 1..6
  std::vector<DifferenceFigures> sides_;    // the counts of each side
  std::uint64_t proratedProfiles_ = 0;
  bool proratedScoring_ = false;
  bool standard_ = false;
  std::vector<RunningFigure> tValues_;  // SE scales 1..6, then FE scales 1..6
  StandardScoreFigures differing_;      // the counts of the differences
};
