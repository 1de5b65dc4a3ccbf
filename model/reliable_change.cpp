/*
 * Compares two measurements of a person scale by scale: the change of a sum is divided by the
 * standard error of that change, and the quotient is held against z on both sides. A result is
 * filled in stages, so a missing sum or SEM leaves the later fields empty instead of zero. The
 * overloads that take norms first reduce them to SEMs and then hand over to those that take SEMs.
 */
#include "model/reliable_change.h"

#include <cmath>

#include "model/standard_scores.h"

double ChangeError(double sem, int earlierRaters, int laterRaters) {
  const double variance = sem * sem;
  // Both counts must be above 0. An SEM of 3 with one rater each time gives √(9 + 9) ≈ 4.24; with
  // four later raters it gives √(9 + 2.25) ≈ 3.35.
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

namespace {

std::optional<double> SemOf(const ScaleNorms& norms) {
  // The SEM as the interval of a sum takes it, from the same rule; the sum and z do not enter.
  return StandingOf(std::nullopt, norms, 0.0).sem.value;
}

}  // namespace

ScaleChange ScaleChangeOf(std::optional<double> earlier, std::optional<double> later,
                          std::optional<double> sem, double z, int earlierRaters, int laterRaters) {
  ScaleChange scale;
  scale.earlier = earlier;
  scale.later = later;
  if (!earlier || !later) {
    return scale;
  }
  scale.change = *later - *earlier;
  if (!sem) {
    return scale;
  }
  const double error = ChangeError(*sem, earlierRaters, laterRaters);
  // Dividing by 0 would give an infinite index, or not a number for an unchanged sum. The change
  // is already stored and stays.
  if (error == 0.0) {
    return scale;
  }
  scale.rci = *scale.change / error;
  scale.reliable = DirectionOf(*scale.rci, z);
  return scale;
}

ScaleChange ScaleChangeOf(std::optional<double> earlier, std::optional<double> later,
                          const ScaleNorms& norms, double z, int earlierRaters, int laterRaters) {
  return ScaleChangeOf(earlier, later, SemOf(norms), z, earlierRaters, laterRaters);
}

ChangeErrors ChangeErrorsOf(const NormGroup& norms) {
  ChangeErrors errors;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    errors.se[scale] = SemOf(norms.se[scale]);
    errors.fe[scale] = SemOf(norms.fe[scale]);
  }
  return errors;
}

PersonChange PersonChangeOf(const ChangeWave& earlier, const ChangeWave& later,
                            const ChangeErrors& errors, double z) {
  PersonChange person;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    person.se[scale] = ScaleChangeOf(earlier.se[scale], later.se[scale], errors.se[scale], z, 1, 1);
    person.fe[scale] = ScaleChangeOf(earlier.fe[scale], later.fe[scale], errors.fe[scale], z,
                                     earlier.feRaters, later.feRaters);
  }
  return person;
}

PersonChange PersonChangeOf(const ChangeWave& earlier, const ChangeWave& later,
                            const NormGroup& norms, double z) {
  return PersonChangeOf(earlier, later, ChangeErrorsOf(norms), z);
}
