#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "groups/group_tally.h"
#include "groups/person_scoring.h"
#include "inputs/input_persons.h"
#include "model/norm_set.h"

// A norm set made from a group as its persons are scored: in each norm group (one for everyone,
// or one for each value of --norm-group-column, compared as ids are and named as first seen) the
// mean and SD of every scale as --make-norms takes them, Cronbach's alpha as --item-analysis
// takes it, and the distribution of the same sums. Its memory grows with the groups, not with
// the persons.
class NormSetMaking {
 public:
  // A norm set holds at most so many groups: a column with more is not one of groups.
  static constexpr std::size_t kMostGroups = 1000;

  // `groupColumn`: the column whose values are the groups; nothing for a set without groups.
  explicit NormSetMaking(std::optional<std::string> groupColumn);
  NormSetMaking(const NormSetMaking&) = delete;
  NormSetMaking& operator=(const NormSetMaking&) = delete;
  NormSetMaking(NormSetMaking&&) = delete;
  NormSetMaking& operator=(NormSetMaking&&) = delete;
  ~NormSetMaking();

  // A person as scored: one who counts goes into their group. Returns why a person who counts is
  // left out of the set all the same (their group is empty), else an empty text. Raises
  // TiralError at the group after kMostGroups.
  std::string Add(const PersonRead& person, const ScoredPerson& scored);

  // One group as made so far: its name and its tally (the persons who count, their norms, their
  // answers).
  struct Group {
    std::string name;
    GroupTally tally;
  };
  const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }
  // The persons without a group, left out.
  std::uint64_t WithoutGroup() const { return withoutGroup_; }
  // The fewest sums any scale of any group has, and that group (0 and nothing without groups).
  std::uint64_t FewestSums() const;
  const Group* GroupWithFewestSums() const;

  // The set of the groups in their order (each needs two sums of every scale), its description
  // the notes on reliabilities left empty: an alpha that is undefined, below 0 or not below 1.
  NormSet Made() const;

 private:
  std::optional<std::string> column_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::unordered_map<std::string, std::size_t> byKey_;
  std::uint64_t withoutGroup_ = 0;
};
