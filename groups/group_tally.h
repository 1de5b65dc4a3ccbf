#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "groups/person_scoring.h"
#include "inputs/input_persons.h"
#include "statistics/group_norms.h"
#include "statistics/group_summary.h"
#include "statistics/item_analysis.h"

// Why persons were left out, one kind of reason with how often it came and the first person
// it came with.
struct LeftOutReason {
  Reason reason;
  std::uint64_t count = 0;
  std::string firstSource;
};

// What a run keeps of its group as the persons are scored, each from their scored result: the
// summary, the item analysis and the norms being made (each only when asked for), the persons
// scored, and those left out with their reasons. Every program and report run tallies its group
// here, so that a person counts alike in every figure of every output.
class GroupTally {
 public:
  struct Wants {
    bool summary = false;
    bool items = false;
    bool norms = false;
    // With the norms, how often each sum came.
    bool distributions = false;
    // With the summary, the standard scores of a group scored against a norm set.
    bool standardScores = false;
  };

  explicit GroupTally(Wants wants);

  void Add(const PersonRead& person, const ScoredPerson& scored);

  // The persons who count (scored, with "all others" when there are several raters).
  std::uint64_t Scored() const { return scored_; }
  std::uint64_t LeftOut() const { return leftOut_; }
  const std::vector<LeftOutReason>& Reasons() const { return reasons_; }
  // Several raters: the ratings that could not be read.
  std::uint64_t UnreadRatings() const { return unreadRatings_; }
  // Scored with unanswered items allowed: the persons with a prorated scale, those with a scale
  // left without a sum, and the assessments the item analysis left out for an unanswered item.
  std::uint64_t ProratedProfiles() const { return proratedProfiles_; }
  std::uint64_t WithoutAllSums() const { return withoutAllSums_; }
  std::uint64_t IncompleteSheets() const { return incompleteSheets_; }

  // Each only when asked for; else nothing.
  GroupSummary* Summary() { return summary_ ? &*summary_ : nullptr; }
  ItemAnalysis* Items() { return items_ ? &*items_ : nullptr; }
  const ItemAnalysis* Items() const { return items_ ? &*items_ : nullptr; }
  const GroupNorms* Norms() const { return norms_ ? &*norms_ : nullptr; }

 private:
  void AddLeftOut(const PersonRead& person, const ScoredPerson& scored);
  void AddAnswers(const PersonRead& person, const ScoredPerson& scored);
  void AddNorms(const PersonRead& person, const ScoredPerson& scored);

  std::optional<GroupSummary> summary_;
  std::optional<ItemAnalysis> items_;
  std::optional<GroupNorms> norms_;
  std::uint64_t scored_ = 0;
  std::uint64_t leftOut_ = 0;
  std::vector<LeftOutReason> reasons_;  // in the order first met
  std::uint64_t unreadRatings_ = 0;
  std::uint64_t proratedProfiles_ = 0;
  std::uint64_t withoutAllSums_ = 0;
  std::uint64_t incompleteSheets_ = 0;
};
