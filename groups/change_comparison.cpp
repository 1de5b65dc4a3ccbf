/*
 * Compares each person's earlier and later result rows and judges the change by the reliabilities
 * of a norm set. ReadChangeNorms loads the norms, the constructor refuses those that cannot judge
 * a change, and Compare then handles one person per call, adding to the summary. A person who
 * cannot be compared comes back with an error text instead of an exception. The comparison keeps
 * references to the norms and the join, so both must outlive it.
 */
#include "groups/change_comparison.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <variant>

#include "model/normal_distribution.h"
#include "model/tiral_error.h"
#include "tables/norms_file.h"

namespace {

constexpr std::string_view kNoReliabilitiesInANormFile =
    "a change is judged by the reliabilities of a norm set, and this is a norm file of 24 lines";

// The raters whose mean a row's FE sums are: n_raters in a table of several raters, else 1.
std::optional<int> RatersOf(const ResultRow& row, ResultKind kind) {
  if (kind == ResultKind::Profiles) {
    return 1;
  }
  // Only whole counts from 1 to 1e9 pass, which keeps the cast to int defined: 2.5 gives nothing,
  // and so does NaN, since it differs from its own floor.
  if (!row.raters || *row.raters < 1.0 || std::floor(*row.raters) != *row.raters ||
      *row.raters > 1e9) {
    return std::nullopt;
  }
  return static_cast<int>(*row.raters);
}

ChangeWave WaveOf(const ResultRow& row, int raters) {
  ChangeWave wave;
  wave.se = row.se;
  wave.fe = row.fe;
  wave.feRaters = raters;
  return wave;
}

void AddError(std::string& errors, const std::string& error) {
  errors += (errors.empty() ? "" : "; ") + error;
}

}  // namespace

RunNorms ReadChangeNorms(const std::string& path, const LocaleSymbols& symbols,
                         std::string_view symbolsFrom, const InputOptions& input) {
  NormsOfFile norms = ReadNormsFile(path, symbols, symbolsFrom);
  NormSet* const set = std::get_if<NormSet>(&norms);
  if (set == nullptr) {
    throw TiralError(std::string(kNoReliabilitiesInANormFile));
  }
  InputOptions choice = input;
  // An explicit --norm-group wins; otherwise the column is set to norm_group, whatever the options
  // held there.
  if (set->HasGroups() && !choice.normGroup) {
    choice.normGroupColumn = "norm_group";
  }
  return {std::move(*set), choice};
}

// Stops at the first gap, going group by group, SE before FE, scales counted from 1.
std::string MissingReliability(const NormSet& set) {
  for (const NormGroup& group : set.groups) {
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        if (!group.Of(assessment)[scale].reliability) {
          return "the norm set gives no reliability for " +
                 std::string(assessment == Assessment::SE ? "SE" : "FE") + " scale " +
                 std::to_string(scale) +
                 (group.name.empty() ? std::string() : " of the group \"" + group.name + "\"") +
                 ", which a change is judged by";
        }
      }
    }
  }
  return {};
}

ChangeComparison::ChangeComparison(const RunNorms& norms, const ResultJoin& join, double confidence)
    : norms_(norms), join_(join), z_(TwoSidedQuantile(confidence)) {
  if (norms.Set() == nullptr) {
    throw TiralError(std::string(kNoReliabilitiesInANormFile));
  }
  if (const std::string missing = MissingReliability(*norms.Set()); !missing.empty()) {
    throw TiralError(missing);
  }
  // Runs only once every reliability is known to be present. The errors stand in the order of the
  // groups, so one index serves both lists.
  for (const NormGroup& group : norms.Set()->groups) {
    errors_.push_back(ChangeErrorsOf(group));
  }
  if (norms.ByColumn() && !join.LaterHasNormGroup()) {
    throw TiralError("the norm set has groups, and the later table (" + join.PathOf(Wave::Later) +
                     ") has no column norm_group: give --norm-group NAME, the group for everyone");
  }
}

std::string ChangeComparison::Place(Wave wave) const {
  // No line: the rows may come in any order, and the output is the same for every order.
  return "the " + std::string(WaveName(wave)) + " table (" + join_.PathOf(wave) + ")";
}

ComparedPerson ChangeComparison::Compare(const ResultJoin::Person& person) {
  ComparedPerson compared;
  compared.source = person.source;
  // Returns before the summary is touched, so a person found in one table only is not counted as
  // compared.
  if (person.earlier == nullptr || person.later == nullptr) {
    const Wave in = person.earlier != nullptr ? Wave::Earlier : Wave::Later;
    compared.error =
        "only in the " + std::string(WaveName(in)) + " table (" + join_.PathOf(in) + ")";
    return compared;
  }
  const ResultRow& earlier = *person.earlier;
  const ResultRow& later = *person.later;
  // Both rows are examined before giving up, so one message can name the errors of both tables,
  // joined by semicolons.
  for (const auto& [wave, row] :
       {std::pair{Wave::Earlier, &earlier}, std::pair{Wave::Later, &later}}) {
    if (row->Failed()) {
      AddError(compared.error, "an error row in " + Place(wave) + ": " + std::string(row->error));
    }
  }
  const std::optional<int> earlierRaters = RatersOf(earlier, join_.Kind());
  const std::optional<int> laterRaters = RatersOf(later, join_.Kind());
  for (const auto& [wave, row, raters] : {std::tuple{Wave::Earlier, &earlier, earlierRaters},
                                          std::tuple{Wave::Later, &later, laterRaters}}) {
    // A failed row has already been reported, so its missing count of raters is not added as a
    // second error.
    if (!row->Failed() && !raters) {
      AddError(compared.error, Place(wave) + " gives no count of raters (n_raters)");
    }
  }
  if (!compared.error.empty() || !earlierRaters || !laterRaters) {
    return compared;
  }
  // The later row alone picks the group, and both times are judged against it; the earlier row's
  // group is not consulted.
  const RunNorms::Choice choice = norms_.ForGroup(later.normGroup);
  if (choice.group == nullptr) {
    compared.error = Place(Wave::Later) + ": " + choice.error;
    return compared;
  }
  // Finds the index of the chosen group by its address, so the choice must point into this very
  // set and not to a copy. Were it not there, at() would throw instead of reading past the end.
  std::size_t group = 0;
  while (&norms_.Set()->groups.at(group) != choice.group) {
    ++group;
  }
  compared.change = PersonChangeOf(WaveOf(earlier, *earlierRaters), WaveOf(later, *laterRaters),
                                   errors_[group], z_);
  compared.rEarlier = earlier.r;
  compared.rLater = later.r;
  compared.agreementEarlier = earlier.agreement;
  compared.agreementLater = later.agreement;
  compared.normGroup = choice.group->name;
  // Points into the norm set, as the name above does, so the result must not be used after the
  // norms are gone.
  compared.group = choice.group;
  compared.earlierRaters = *earlierRaters;
  compared.laterRaters = *laterRaters;
  summary_.Add(*compared.change);
  return compared;
}
