/*
 * Accumulates scored persons into the group's sums, band counts, correlations and agreement, and
 * works out the statistics from them on request. Single external assessments and means of several
 * raters reach different stores for their sums but share the band counts. The final figures take
 * the external sums from whichever store was used.
 */
#include "groups/group_summary.h"

#include "groups/group_norms.h"

namespace {

constexpr int kHighestPercent = 100;
constexpr std::size_t kFigureCount = std::size_t{2} * kScaleCount;

// Where scale `scale` of an assessment is kept: SE first.
std::size_t FigureOf(Assessment assessment, int scale) {
  // Scale 1 of SE is at index 0 and scale 1 of FE at kScaleCount, directly after the last SE
  // scale.
  return static_cast<std::size_t>((assessment == Assessment::SE ? 0 : kScaleCount) + scale - 1);
}

}  // namespace

GroupSummary::GroupSummary()
    : sums_(kFigureCount, CountedFigure(kHighestScaleSum)),
      meanSums_(kScaleCount),
      bands_(kFigureCount),
      agreement_(kHighestPercent) {}

void GroupSummary::Add(const ProfileScore& score) {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const std::size_t figure = FigureOf(assessment, scale);
      sums_[figure].Add(score.SumsOf(assessment)[scale]);
      ++bands_[figure][score.BandsOf(assessment)[scale]];
    }
  }
  // A person without a correlation is skipped here but still counts elsewhere, so the correlation
  // can rest on fewer persons than the sums.
  if (score.correlation) {
    correlation_.Add(*score.correlation);
  }
  agreement_.Add(score.agreementPercent);
}

void GroupSummary::Add(const RatedScore& score) {
  // Requires a person with "all others"; value() throws without it. GroupTally only passes on
  // persons who count, which excludes those with too few raters.
  const RatersScore& others = score.allOthers.value();
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    sums_[FigureOf(Assessment::SE, scale)].Add(score.seSums[scale]);
    ++bands_[FigureOf(Assessment::SE, scale)][score.seBands[scale]];
    // Means need not be whole numbers, so they go into a real-valued figure and the counted FE
    // sums stay untouched.
    meanSums_[static_cast<std::size_t>(scale - 1)].Add(others.sums[scale]);
    ++bands_[FigureOf(Assessment::FE, scale)][others.bands[scale]];
  }
  if (others.correlation) {
    correlation_.Add(*others.correlation);
  }
  agreement_.Add(others.agreementPercent);
}

GroupFigures GroupSummary::Figures() {
  GroupFigures figures;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    figures.seSums[scale] = sums_[FigureOf(Assessment::SE, scale)].Statistics();
    // A run scores either single external assessments or means of several raters.
    RealFigure& means = meanSums_[static_cast<std::size_t>(scale - 1)];
    // One added mean is enough to make the means win; counted FE sums of that scale are then not
    // reported.
    figures.feSums[scale] = means.Empty() ? sums_[FigureOf(Assessment::FE, scale)].Statistics()
                                          : means.Statistics();
    figures.seBands[scale] = bands_[FigureOf(Assessment::SE, scale)];
    figures.feBands[scale] = bands_[FigureOf(Assessment::FE, scale)];
  }
  figures.correlation = correlation_.Statistics();
  figures.agreement = agreement_.Statistics();
  return figures;
}
