#include "model/reliable_change.h"

#include <cmath>

#include "model/standard_scores.h"

double ChangeError(double sem, int earlierRaters, int laterRaters) {
  const double variance = sem * sem;
  return std::sqrt(variance / static_cast<double>(earlierRaters) +
                   variance / static_cast<double>(laterRaters));
}

ChangeDirection DirectionOf(double rci, double z) {
  if (rci > z) {
    return ChangeDirection::Higher;
  }
  if (rci < -z) {
    return ChangeDirection::Lower;
  }
  return ChangeDirection::Unchanged;
}

ScaleChange ScaleChangeOf(std::optional<double> earlier, std::optional<double> later,
                          const ScaleNorms& norms, double z, int earlierRaters, int laterRaters) {
  ScaleChange scale;
  scale.earlier = earlier;
  scale.later = later;
  if (!earlier || !later) {
    return scale;
  }
  scale.change = *later - *earlier;
  // The SEM as the interval of a sum takes it, from the same rule.
  const NormFigure sem = StandingOf(std::nullopt, norms, z).sem;
  if (!sem.Has()) {
    return scale;
  }
  const double error = ChangeError(*sem.value, earlierRaters, laterRaters);
  if (error == 0.0) {
    return scale;
  }
  scale.rci = *scale.change / error;
  scale.reliable = DirectionOf(*scale.rci, z);
  return scale;
}

PersonChange PersonChangeOf(const ChangeWave& earlier, const ChangeWave& later,
                            const NormGroup& norms, double z) {
  PersonChange person;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    person.se[scale] = ScaleChangeOf(earlier.se[scale], later.se[scale], norms.se[scale], z, 1, 1);
    person.fe[scale] = ScaleChangeOf(earlier.fe[scale], later.fe[scale], norms.fe[scale], z,
                                     earlier.feRaters, later.feRaters);
  }
  return person;
}
