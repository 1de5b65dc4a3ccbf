/*
 * Sorts scored persons into norm groups, each with its own tally of answers and sums, and builds a
 * norm set from those tallies. Persons are added first and the set is made afterwards from the
 * running figures, without going back to the persons. A map from a comparison key to a position
 * finds the group, while the list of groups keeps the order in which they were first met.
 */
#include "groups/norm_set_making.h"

#include <algorithm>

#include "model/number_text.h"
#include "model/tiral_error.h"
#include "tables/norm_set_file.h"

namespace {

std::string ShortestText(double value) {
  ShortestRealBuffer buffer;
  return std::string(FormatShortestReal(value, '.', buffer));
}

// Why a scale gets no reliability, or nothing when its alpha is one: a reliability lies in
// [0, 1).
std::optional<std::string> WhyNoReliability(const ScaleReliability& scale) {
  if (!scale.alpha) {
    return scale.note.english.empty() ? std::string("Cronbach's alpha is undefined")
                                      : scale.note.english;
  }
  // An alpha of exactly 0 passes and becomes a reliability, while exactly 1 is refused below.
  if (*scale.alpha < 0.0) {
    return "Cronbach's alpha is " + ShortestText(*scale.alpha) + ", below 0";
  }
  if (*scale.alpha >= 1.0) {
    return "Cronbach's alpha is " + ShortestText(*scale.alpha) + ", not below 1";
  }
  return std::nullopt;
}

}  // namespace

NormSetMaking::NormSetMaking(std::optional<std::string> groupColumn)
    : column_(std::move(groupColumn)) {}

NormSetMaking::~NormSetMaking() = default;

std::string NormSetMaking::Add(const PersonRead& person, const ScoredPerson& scored) {
  // Not added to the persons without a group either: that count holds only persons who would
  // otherwise count.
  if (!scored.Counts()) {
    return {};
  }
  // Without a column the name is empty for everyone, so all share one unnamed group; with a column
  // an empty name leaves the person out.
  const std::string_view name = column_ ? person.NormGroup() : std::string_view();
  if (column_ && name.empty()) {
    ++withoutGroup_;
    return EmptyNormGroupMessage(person, *column_);
  }
  std::string key = NormGroupKey(name);
  auto found = byKey_.find(key);
  if (found == byKey_.end()) {
    // Checked only for a new key: the 1000th group is still accepted and the 1001st raises the
    // error, while persons of known groups can always be added.
    if (groups_.size() == kMostGroups) {
      throw TiralError("the column \"" + column_.value_or("") + "\" has more than " +
                       std::to_string(kMostGroups) +
                       " norm groups, more than a norm set holds; is it the column of the groups?");
    }
    // Each group is allocated on its own, so a pointer from GroupWithFewestSums stays valid when
    // the list grows. The name keeps the first spelling; later ones only have to give the same
    // key.
    groups_.push_back(std::make_unique<Group>(Group{
        .name = std::string(name),
        .tally =
            GroupTally({.summary = false, .items = true, .norms = true, .distributions = true})}));
    found = byKey_.emplace(std::move(key), groups_.size() - 1).first;
  }
  groups_[found->second]->tally.Add(person, scored);
  return {};
}

std::uint64_t NormSetMaking::FewestSums() const {
  const Group* fewest = GroupWithFewestSums();
  return fewest == nullptr ? 0 : fewest->tally.Norms()->FewestSums();
}

const NormSetMaking::Group* NormSetMaking::GroupWithFewestSums() const {
  const Group* fewest = nullptr;
  for (const std::unique_ptr<Group>& group : groups_) {
    // The strict comparison keeps the earlier group on a tie: with 5, 3 and 3 sums the second is
    // returned. Norms() is never null here, as Add asks for norms in each tally.
    if (fewest == nullptr ||
        group->tally.Norms()->FewestSums() < fewest->tally.Norms()->FewestSums()) {
      fewest = group.get();
    }
  }
  return fewest;
}

NormSet NormSetMaking::Made() const {
  NormSet set;
  for (const std::unique_ptr<Group>& made : groups_) {
    NormGroup& group = set.groups.emplace_back();
    group.name = made->name;
    const GroupNorms& norms = *made->tally.Norms();
    const ItemAnalysisFigures reliabilities = made->tally.Items()->Figures();
    // The item analysis drives this loop, so a scale's norms are filled in for each assessment and
    // scale it lists.
    for (const ScaleReliability& reliability : reliabilities) {
      const Assessment assessment = reliability.assessment;
      const int scale = reliability.scale;
      ScaleNorms& scaleNorms = group.Of(assessment)[scale];
      const FigureStatistics statistics = norms.StatisticsOf(assessment, scale);
      scaleNorms.n = statistics.count;
      scaleNorms.mean = statistics.mean.value();
      scaleNorms.sd = statistics.deviation.value();
      scaleNorms.distribution = norms.DistributionOf(assessment, scale);
      // A missing reliability does not drop the scale: its mean, SD and distribution stay, and the
      // reason goes into the description, as in "no reliability for FE scale 3: Cronbach's alpha
      // is undefined".
      if (const std::optional<std::string> why = WhyNoReliability(reliability)) {
        set.description.push_back(
            "no reliability for " + std::string(assessment == Assessment::SE ? "SE" : "FE") +
            " scale " + std::to_string(scale) +
            (group.name.empty() ? std::string() : " of group \"" + group.name + "\"") + ": " +
            *why);
      } else {
        scaleNorms.reliability = reliability.alpha;
      }
    }
  }
  return set;
}
