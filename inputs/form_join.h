#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/by_id.h"
#include "model/reason.h"
#include "tables/answer_table.h"
#include "tables/id_text.h"
#include "tables/in_table.h"

// The names of the two forms in messages.
inline constexpr std::string_view kSelfTable = "self-assessments";
inline constexpr std::string_view kOtherTable = "external assessments";

// "appears twice in the self-assessments", "appears 3 times in the table".
std::string NamedMoreThanOnce(std::string_view id, std::uint32_t rows, std::string_view table);
inline const Reason kNamedMoreThanOnceReason{"the id appears more than once", "Kennung mehrfach"};

// A person found in one form only.
std::string NoExternalAssessment(std::string_view id);
std::string NoSelfAssessment(std::string_view id);
inline const Reason kNoExternalAssessmentReason{"has no external assessment",
                                                "ohne Fremdeinsch\u00e4tzung"};
inline const Reason kNoSelfAssessmentReason{"has no self-assessment",
                                            "ohne Selbsteinsch\u00e4tzung"};

// Adds a problem of that kind to those of a person, "; " between them; the person's reason is
// the first problem's kind.
void AddProblem(std::string& problems, Reason& reason, const std::string& problem,
                const Reason& kind);

// The bookkeeping of a join of the self-assessments of one table with the external assessments
// of another on the id (in NFC, see IdKey; a person is named as first seen): what the external
// assessments hold of each id (`Held`, as the join keeps it), how many self-assessment rows name
// each id, which ids have been joined, and the rows of either without an id. Both joins (one
// external assessment per person, and several raters per person) go through it, so a person named
// twice, found on one side only, or without an id is told the same way by both.
template <typename Held>
class FormJoin {
 public:
  struct Other {
    Held held{};
    long line = 0;               // the first row of the external assessments with this id
    std::uint32_t selfRows = 0;  // rows of the self-assessments that name this id
    bool joined = false;         // a self-assessment row has taken it
  };

  // The entry of an id of the external assessments, made at its first row (at `line`); whether
  // it is new.
  std::pair<Other*, bool> AddOther(std::string_view id, long line) {
    const std::string_view key = key_.Of(id);
    auto [entry, added] = others_.try_emplace(std::string(key));
    if (added) {
      entry->second.line = line;
      otherOrder_.push_back(&entry->first);
      if (key != id) {
        spellings_.emplace(std::string(key), std::string(id));
      }
    }
    return {&entry->second, added};
  }
  void AddOtherWithoutId(long line) { otherEmptyIds_.push_back(line); }

  // Counts the rows of each id of the self-assessments, from a reading of their ids alone, so
  // that a person named twice is known at their first row.
  void CountSelfIds(AnswerTable& ids, const std::string& path) {
    std::string_view id;
    long line = 0;
    while (InTable(path, [&] { return ids.NextId(id, line); })) {
      if (id.empty()) {
        continue;
      }
      const std::string_view key = key_.Of(id);
      if (const auto other = others_.find(key); other != others_.end()) {
        ++other->second.selfRows;
      } else {
        ++selfOnlyRows_.try_emplace(std::string(key), 0).first->second;
      }
    }
  }

  // The self-assessment row of `id` at `line` as a person: false for a later row of a person
  // already told; else `other` is the id's external side (nothing when there is none) and
  // `problems` what stops the person from being scored (named twice, no external assessment, no
  // id), `reason` the kind of the first. A joined id is no longer the external assessments' own.
  bool JoinSelf(std::string_view id, long line, Other*& other, std::string& problems,
                Reason& reason) {
    other = nullptr;
    if (id.empty()) {
      AddProblem(problems, reason, std::string(kSelfTable) + ", " + EmptyIdMessage(line),
                 kEmptyIdReason);
      return true;
    }
    const std::string_view key = key_.Of(id);
    const auto found = others_.find(key);
    // A row the first reading did not see (the file changed since) counts once.
    std::uint32_t unseen = 0;
    std::uint32_t* selfRows = &unseen;
    if (found != others_.end()) {
      selfRows = &found->second.selfRows;
    } else if (const auto only = selfOnlyRows_.find(key); only != selfOnlyRows_.end()) {
      selfRows = &only->second;
    }
    if (*selfRows == kReported) {
      return false;
    }
    if (*selfRows > 1) {
      AddProblem(problems, reason, NamedMoreThanOnce(id, *selfRows, kSelfTable),
                 kNamedMoreThanOnceReason);
      *selfRows = kReported;
    }
    if (found == others_.end()) {
      AddProblem(problems, reason, NoExternalAssessment(id), kNoExternalAssessmentReason);
    } else {
      found->second.joined = true;
      other = &found->second;
    }
    return true;
  }

  // The next person found only among the external assessments, in the order of their first
  // rows, with `problems` saying so (`other` their entry); then each external row without an id
  // (`other` nothing, `line` its line); `reason` the kind. False after the last.
  bool NextOtherOnly(std::string_view& id, const Other*& other, long& line, std::string& problems,
                     Reason& reason) {
    while (nextOther_ < otherOrder_.size()) {
      const std::string& key = *otherOrder_[nextOther_++];
      const Other& entry = others_.find(key)->second;
      if (entry.joined) {
        continue;
      }
      const auto spelt = spellings_.find(key);
      const std::string& otherId = spelt == spellings_.end() ? key : spelt->second;
      id = otherId;
      other = &entry;
      line = entry.line;
      problems = NoSelfAssessment(otherId);
      reason = kNoSelfAssessmentReason;
      return true;
    }
    if (nextEmptyId_ < otherEmptyIds_.size()) {
      line = otherEmptyIds_[nextEmptyId_++];
      id = {};
      other = nullptr;
      problems = std::string(kOtherTable) + ", " + EmptyIdMessage(line);
      reason = kEmptyIdReason;
      return true;
    }
    return false;
  }

 private:
  // In place of the row count of an id named more than once, once its person is told.
  static constexpr std::uint32_t kReported = std::numeric_limits<std::uint32_t>::max();

  IdKey key_;
  ById<Other> others_;
  std::vector<const std::string*> otherOrder_;  // the ids of the others' first rows, in order
  // The external assessments' ids as first seen, where that is not their key.
  ById<std::string> spellings_;
  std::vector<long> otherEmptyIds_;  // the lines of external rows without an id
  // Rows of the self-assessments per id that the external ones do not name.
  ById<std::uint32_t> selfOnlyRows_;
  std::size_t nextOther_ = 0;
  std::size_t nextEmptyId_ = 0;
};
