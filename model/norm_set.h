#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/assessment.h"
#include "model/one_based_array.h"
#include "model/tables.h"

// One sum of a norm sample and how many of the sample have it.
struct NormSum {
  double sum = 0.0;
  std::uint64_t count = 0;
  bool operator==(const NormSum&) const = default;
};

// The norms of one scale of one assessment: the mean and standard deviation that place a sum in
// a band, and what a set may add to judge a sum by: the size of the norm sample, the scale's
// reliability and the sample's sums. A set written by hand from a test manual's table may give
// only the mean and the standard deviation.
struct ScaleNorms {
  std::optional<std::uint64_t> n;
  double mean = 0.0;
  double sd = 0.0;
  // In [0, 1); Cronbach's alpha in a set that TIRAL makes.
  std::optional<double> reliability;
  // Sorted by sum, each sum once, the counts adding up to n; empty when the set gives none.
  std::vector<NormSum> distribution;
  bool operator==(const ScaleNorms&) const = default;
};

using ScaleNormsOfSheet = OneBasedArray<ScaleNorms, kScaleCount>;

// The norms of one group of a norm set (say, one role or one age band), for both assessments.
struct NormGroup {
  // As the set names it; empty in a set without groups.
  std::string name;
  ScaleNormsOfSheet se;
  ScaleNormsOfSheet fe;

  const ScaleNormsOfSheet& Of(Assessment assessment) const {
    return assessment == Assessment::SE ? se : fe;
  }
  ScaleNormsOfSheet& Of(Assessment assessment) { return assessment == Assessment::SE ? se : fe; }
  bool operator==(const NormGroup&) const = default;
};

// Norms that document themselves: what they describe (the lines of text before the table: the
// population, when and from what they were made), and one or more groups of norms. A set without
// groups holds one group with an empty name.
struct NormSet {
  std::vector<std::string> description;
  std::vector<NormGroup> groups;

  bool HasGroups() const { return !groups.empty() && !groups.front().name.empty(); }
  bool operator==(const NormSet&) const = default;
};

// The norm table of one assessment of a group: the band thresholds of a norm file with the same
// means and standard deviations, derived by the same rule.
NormRows NormRowsOf(const NormGroup& group, Assessment assessment);
