/*
 * Collects the figures of a group while its persons are scored and turns them into one
 * GroupFigures at the end. Each kind of score has its own Add, which files whole sums in sums_,
 * raters' means in meanSums_ and prorated sums in realSums_, while bands, differences,
 * correlations and agreement share the same stores. Figures picks the store to read from
 * proratedScoring_ and from whether meanSums_ holds anything, so one group must be fed one kind of
 * score. Standard scores come on top through an Add of their own, which does not count the person
 * again in the other figures.
 */
#include "statistics/group_summary.h"

#include <algorithm>
#include <cmath>

#include "statistics/group_norms.h"

namespace {

constexpr int kHighestPercent = 100;
constexpr std::size_t kFigureCount = std::size_t{2} * kScaleCount;

// Where scale `scale` of an assessment is kept: SE first.
std::size_t FigureOf(Assessment assessment, int scale) {
  // With six scales, SE scale 1 is at 0, SE scale 6 at 5, FE scale 1 at 6 and FE scale 6 at 11.
  // All vectors of kFigureCount entries use this order.
  return static_cast<std::size_t>((assessment == Assessment::SE ? 0 : kScaleCount) + scale - 1);
}

void CountBins(const RealFigure& correlations, std::array<std::uint64_t, kCorrelationBins>& bins) {
  for (const double correlation : correlations.Values()) {
    // Shifts -1..1 to 0..20 and rounds down: 0.25 gives 12.5 and so bin 12, which covers 0.2 to
    // 0.3. A correlation of 1 gives 20, one past the end, and the clamp puts it in bin 19.
    const double bin = std::floor((correlation + 1.0) * kCorrelationBins / 2.0);
    ++bins[static_cast<std::size_t>(
        std::clamp(bin, 0.0, static_cast<double>(kCorrelationBins - 1)))];
  }
}

}  // namespace

GroupSummary::GroupSummary()
    : sums_(kFigureCount, CountedFigure(kHighestScaleSum)),
      meanSums_(kScaleCount),
      realSums_(kFigureCount),
      bands_(kFigureCount),
      agreement_(kHighestPercent),
      differences_(kScaleCount),
      sides_(kScaleCount),
      tValues_(kFigureCount) {}

void GroupSummary::Add(const StandardScores& scores) {
  // Set even if this person has no T at all, so that Figures still reports standard scores for the
  // group.
  standard_ = true;
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const NormFigure& t = scores.Of(assessment)[scale].t; t.Has()) {
        tValues_[FigureOf(assessment, scale)].Add(*t.value);
      }
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const ScaleDifference& difference = scores.differences[scale];
    // No value means the difference cannot be judged, which is not the same as judged and not
    // significant. Only the latter raises judged, so judged less selfHigher and selfLower is the
    // number without a meaningful difference.
    if (!difference.significant) {
      continue;
    }
    ++differing_.judged[scale];
    if (*difference.significant) {
      // Relies on diff having a value whenever significant is true; its sign then tells the side.
      ++(*difference.diff.value > 0 ? differing_.selfHigher : differing_.selfLower)[scale];
    }
  }
}

// Callers pass a scale only when both sides have a sum. The sides are compared exactly, with no
// tolerance: 14 against a raters' mean of 13.5 adds 0.5 to the differences and one to selfHigher.
void GroupSummary::AddDifference(int scale, double self, double others) {
  const auto at = static_cast<std::size_t>(scale - 1);
  differences_[at].Add(self - others);
  DifferenceFigures& sides = sides_[at];
  ++(self > others ? sides.selfHigher : self < others ? sides.selfLower : sides.same);
}

// An undefined correlation is left out, so the two figures can have different counts, both below
// the group's size.
void GroupSummary::AddCorrelations(const std::optional<double>& correlation,
                                   const std::optional<double>& meansCorrelation) {
  if (correlation) {
    correlation_.Add(*correlation);
  }
  if (meansCorrelation) {
    meansCorrelation_.Add(*meansCorrelation);
  }
}

void GroupSummary::Add(const ProfileScore& score) {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const std::size_t figure = FigureOf(assessment, scale);
      sums_[figure].Add(score.SumsOf(assessment)[scale]);
      ++bands_[figure][score.BandsOf(assessment)[scale]];
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    AddDifference(scale, score.seSums[scale], score.feSums[scale]);
  }
  AddCorrelations(score.correlation, score.meansCorrelation);
  agreement_.Add(score.agreementPercent);
}

void GroupSummary::Add(const RatedScore& score) {
  // Throws std::bad_optional_access without "all others", before anything of this person has been
  // counted.
  const RatersScore& others = score.allOthers.value();
  if (score.prorate) {
    // As a prorated profile: each figure over the persons that have it, the sums as reals.
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (score.se.hasSum[scale]) {
        realSums_[FigureOf(Assessment::SE, scale)].Add(score.se.sums[scale]);
        ++bands_[FigureOf(Assessment::SE, scale)][score.se.bands[scale]];
      }
      if (others.hasSum[scale]) {
        realSums_[FigureOf(Assessment::FE, scale)].Add(others.sums[scale]);
        ++bands_[FigureOf(Assessment::FE, scale)][others.bands[scale]];
      }
      // The difference needs both sums, so its count can be lower than that of either assessment.
      if (score.se.hasSum[scale] && others.hasSum[scale]) {
        AddDifference(scale, score.se.sums[scale], others.sums[scale]);
      }
    }
    proratedProfiles_ += score.AnyProrated() ? 1 : 0;
    // Set for a person without prorated scales too: it records how the group is scored, and lets
    // Figures report 0 prorated profiles instead of nothing.
    proratedScoring_ = true;
  } else {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      // sums_ counts whole values only, so the cast drops any fraction.
      const auto self = static_cast<std::int32_t>(score.se.sums[scale]);
      sums_[FigureOf(Assessment::SE, scale)].Add(self);
      ++bands_[FigureOf(Assessment::SE, scale)][score.se.bands[scale]];
      // A mean of raters can be fractional, such as 13.5, so it cannot go into the counters of
      // sums_. The FE half of sums_ stays empty here, which is why Figures looks at meanSums_
      // first; the bands still go to the common bands_.
      meanSums_[static_cast<std::size_t>(scale - 1)].Add(others.sums[scale]);
      ++bands_[FigureOf(Assessment::FE, scale)][others.bands[scale]];
      AddDifference(scale, self, others.sums[scale]);
    }
  }
  AddCorrelations(others.correlation, others.meansCorrelation);
  // A person without an agreement is left out of its count rather than entered as 0 percent.
  if (others.agreementPercent) {
    agreement_.Add(*others.agreementPercent);
  }
}

void GroupSummary::Add(const ProratedScore& score) {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    const ProratedSheet& sheet = score.SheetOf(assessment);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      // A band is counted only along with its sum, so the bands of a scale add up to that scale's
      // n.
      if (sheet.hasSum[scale]) {
        const std::size_t figure = FigureOf(assessment, scale);
        realSums_[figure].Add(sheet.sums[scale]);
        ++bands_[figure][sheet.bands[scale]];
      }
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (score.se.hasSum[scale] && score.fe.hasSum[scale]) {
      AddDifference(scale, score.se.sums[scale], score.fe.sums[scale]);
    }
  }
  AddCorrelations(score.correlation, score.meansCorrelation);
  if (score.agreementPercent) {
    agreement_.Add(*score.agreementPercent);
  }
  proratedProfiles_ += score.Prorated() ? 1 : 0;
  proratedScoring_ = true;
}

// Not const, because the statistics of a RealFigure reorder its values to find the median. Nothing
// is reset, so a later call covers everything added up to then.
GroupFigures GroupSummary::Figures() {
  GroupFigures figures;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // A run scores whole sums, prorated ones, or against the means of several raters.
    RealFigure& means = meanSums_[static_cast<std::size_t>(scale - 1)];
    // One prorated score switches the whole group to realSums_; sums kept in the other two stores
    // would not appear in the result.
    if (proratedScoring_) {
      figures.seSums[scale] = realSums_[FigureOf(Assessment::SE, scale)].Statistics();
      figures.feSums[scale] = realSums_[FigureOf(Assessment::FE, scale)].Statistics();
    } else {
      figures.seSums[scale] = sums_[FigureOf(Assessment::SE, scale)].Statistics();
      figures.feSums[scale] =
          means.Empty() ? sums_[FigureOf(Assessment::FE, scale)].Statistics() : means.Statistics();
    }
    figures.seBands[scale] = bands_[FigureOf(Assessment::SE, scale)];
    figures.feBands[scale] = bands_[FigureOf(Assessment::FE, scale)];
  }
  if (proratedScoring_) {
    figures.proratedProfiles = proratedProfiles_;
  }
  CountBins(correlation_, figures.correlationBins);
  CountBins(meansCorrelation_, figures.meansCorrelationBins);
  const std::vector<std::uint64_t>& percents = agreement_.Counts();
  for (std::size_t percent = 0; percent < percents.size(); ++percent) {
    // Integer division gives the bin: 37 falls in bin 3 and 95 in bin 9. The minimum keeps 100,
    // which would give 10, in bin 9 as well.
    figures.agreementBins[std::min(percent / 10, std::size_t{kAgreementBins - 1})] +=
        percents[percent];
  }
  figures.correlation = correlation_.Statistics();
  figures.meansCorrelation = meansCorrelation_.Statistics();
  figures.agreement = agreement_.Statistics();
  if (standard_) {
    // Starts as a copy of differing_, which brings judged, selfHigher and selfLower; its T figures
    // are still empty and are filled in below.
    StandardScoreFigures& standard = figures.standardScores.emplace(differing_);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      standard.seT[scale] = tValues_[FigureOf(Assessment::SE, scale)].Statistics();
      standard.feT[scale] = tValues_[FigureOf(Assessment::FE, scale)].Statistics();
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const auto at = static_cast<std::size_t>(scale - 1);
    // The counts must be copied first: this assigns the whole struct, including the unused
    // statistics in sides_, and would wipe statistics set before it.
    figures.differences[scale] = sides_[at];
    figures.differences[scale].statistics = differences_[at].Statistics();
  }
  return figures;
}
