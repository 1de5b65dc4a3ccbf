/*
 * Keeps one Tally per assessment and scale, which Add updates person by person and Of turns into
 * figures. Of changes nothing, so it can also be asked between two calls of Add.
 */
#include "statistics/change_summary.h"

void ChangeSummary::Add(const PersonChange& person) {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    OneBasedArray<Tally, kScaleCount>& tallies = TalliesOf(assessment);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ScaleChange& change = person.Of(assessment)[scale];
      Tally& tally = tallies[scale];
      if (change.change) {
        tally.change.Add(*change.change);
      }
      // A change without a reliability verdict still counts in n, mean and SD, so higher +
      // unchanged + lower can be less than n.
      if (!change.reliable) {
        continue;
      }
      switch (*change.reliable) {
        case ChangeDirection::Higher:
          ++tally.higher;
          break;
        case ChangeDirection::Unchanged:
          ++tally.unchanged;
          break;
        case ChangeDirection::Lower:
          ++tally.lower;
          break;
      }
    }
  }
}

ChangeSummary::Scale ChangeSummary::Of(Assessment assessment, int scale) const {
  const Tally& tally = (assessment == Assessment::SE ? se_ : fe_)[scale];
  const FigureStatistics statistics = tally.change.Statistics();
  Scale figures{.n = statistics.count,
                .mean = statistics.mean,
                .sd = statistics.deviation,
                .dz = std::nullopt,
                .higher = tally.higher,
                .unchanged = tally.unchanged,
                .lower = tally.lower};
  // The SD is 0 when all changes are equal, and dividing by it would give infinity or NaN. Changes
  // of 2, 4 and 6 have mean 4 and SD 2, so dz is 2.
  if (figures.mean && figures.sd && *figures.sd != 0.0) {
    figures.dz = *figures.mean / *figures.sd;
  }
  return figures;
}
