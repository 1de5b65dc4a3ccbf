/*
 * Joins a table of self-assessments with a table of external assessments in which several raters
 * may judge one person. The constructor reads the external rows into raters_ by id, then counts
 * how often the self-assessments name each id. After that, Next hands out one person per call:
 * first from the self-assessment rows as they are read, then the ids found only among the external
 * assessments, then the external rows without an id. The row counts and the joined flags carry
 * what one stage has learned to the next.
 */
#include "groups/rated_forms.h"

#include <limits>

#include "groups/case_folding.h"
#include "groups/id_text.h"
#include "groups/in_table.h"
#include "groups/joined_forms.h"
#include "model/tiral_error.h"

namespace {

constexpr std::string_view kSelfTable = "self-assessments";
// In place of the row count of an id named more than once, once its error row is written.
constexpr std::uint32_t kReported = std::numeric_limits<std::uint32_t>::max();
// Perspectives are told apart by a 16-bit index.
constexpr std::size_t kMostPerspectives = std::numeric_limits<std::uint16_t>::max();

void AddProblem(std::string& problems, const std::string& problem) {
  problems += (problems.empty() ? "" : "; ") + problem;
}

}  // namespace

// HoldRatings must run before the ids are counted: an id's rows are counted in its raters_ entry
// if it has one and in selfOnlyRows_ otherwise, and NextSelf looks in the same order. The ids are
// read by a second AnswerTable on the same file, which leaves self_ at its first row for Next.
RatedForms::RatedForms(const std::string& selfPath, const std::string& otherPath,
                       const std::optional<std::string>& idName,
                       const std::optional<std::string>& perspectiveName)
    : selfPath_(selfPath), otherPath_(otherPath), self_(InTable(selfPath, [&] {
        return AnswerTable(selfPath, TableForm::SelfAssessments, idName);
      })) {
  HoldRatings(idName, perspectiveName);
  AnswerTable ids =
      InTable(selfPath, [&] { return AnswerTable(selfPath, TableForm::SelfAssessments, idName); });
  std::string_view id;
  long line = 0;
  while (InTable(selfPath, [&] { return ids.NextId(id, line); })) {
    if (id.empty()) {
      continue;
    }
    if (const auto raters = raters_.find(id); raters != raters_.end()) {
      ++raters->second.selfRows;
    } else {
      ++selfOnlyRows_.try_emplace(std::string(id), 0).first->second;
    }
  }
}

// Returns the index of a perspective, adding it when its case-folded name is new. The first
// spelling met is the one kept in perspectives_: "Boss" and then "BOSS" both give 0 if no other
// came before.
int RatedForms::PerspectiveOf(std::string_view name) {
  std::string folded = CaseFolded(name);
  for (std::size_t at = 0; at < foldedPerspectives_.size(); ++at) {
    if (foldedPerspectives_[at] == folded) {
      return static_cast<int>(at);
    }
  }
  if (perspectives_.size() == kMostPerspectives) {
    throw TiralError(otherPath_ + ": more than " + std::to_string(kMostPerspectives) +
                     " perspectives");
  }
  perspectives_.emplace_back(name);
  foldedPerspectives_.push_back(std::move(folded));
  return static_cast<int>(perspectives_.size() - 1);
}

void RatedForms::HoldRatings(const std::optional<std::string>& idName,
                             const std::optional<std::string>& perspectiveName) {
  AnswerTable others = InTable(otherPath_, [&] {
    return perspectiveName
               ? AnswerTable(otherPath_, TableForm::ExternalAssessments, idName, *perspectiveName)
               : AnswerTable(otherPath_, TableForm::ExternalAssessments, idName);
  });
  // Without a perspective column the readable ratings get index 0 below, so one perspective with
  // an empty name has to exist for it.
  if (!perspectiveName) {
    PerspectiveOf("");
  }
  AnswerRow row;
  while (InTable(otherPath_, [&] { return others.Next(row); })) {
    if (row.id.empty()) {
      emptyIdLines_.push_back(row.line);
      continue;
    }
    auto [entry, added] = raters_.try_emplace(std::string(row.id));
    if (added) {
      // Keeps the order of first appearance for NextRatersOnly. The pointer is to the map's own
      // key, so entries must not be erased or moved while it is in use.
      raterOrder_.push_back(&entry->first);
    }
    HeldRating& rating = entry->second.ratings.emplace_back();
    rating.line = row.line;
    std::string error = row.error;
    if (error.empty() && perspectiveName && row.extra.empty()) {
      error = "line " + std::to_string(row.line) + ": the perspective (\"" + *perspectiveName +
              "\") is empty";
    }
    // An unreadable row still takes its place among the ratings, so that Fill can list it; its
    // reason goes under its line number, and it adds no perspective.
    if (!error.empty()) {
      rating.readable = false;
      unreadReasons_.emplace(row.line, std::move(error));
      continue;
    }
    rating.perspective = static_cast<std::uint16_t>(perspectiveName ? PerspectiveOf(row.extra) : 0);
    for (int item = 1; item <= kItemCount; ++item) {
      rating.values[static_cast<std::size_t>(item - 1)] =
          static_cast<std::uint8_t>(row.feValues[item]);
    }
  }
}

void RatedForms::Fill(const Raters& raters, RatedPerson& person) const {
  for (const HeldRating& held : raters.ratings) {
    if (!held.readable) {
      person.unread.push_back({held.line, unreadReasons_.at(held.line)});
      continue;
    }
    Rating& rating = person.ratings.emplace_back();
    rating.perspective = held.perspective;
    for (int item = 1; item <= kItemCount; ++item) {
      rating.values[item] = held.values[static_cast<std::size_t>(item - 1)];
    }
    person.ratingLines.push_back(held.line);
  }
}

bool RatedForms::Next(RatedPerson& person) {
  person.ratings.clear();
  person.ratingLines.clear();
  person.unread.clear();
  person.error.clear();
  if (!selfDone_) {
    if (NextSelf(person)) {
      return true;
    }
    selfDone_ = true;
  }
  return NextRatersOnly(person);
}

bool RatedForms::NextSelf(RatedPerson& person) {
  while (InTable(selfPath_, [&] { return self_.Next(row_); })) {
    const std::string_view id = row_.id;
    person.source = id;
    person.line = row_.line;
    person.self = row_.seValues;
    if (id.empty()) {
      person.error = std::string(kSelfTable) + ", " + EmptyIdMessage(row_.line);
      return true;
    }
    const auto raters = raters_.find(id);
    std::uint32_t unseen = 0;
    std::uint32_t* selfRows = &unseen;
    if (raters != raters_.end()) {
      selfRows = &raters->second.selfRows;
    } else if (const auto only = selfOnlyRows_.find(id); only != selfOnlyRows_.end()) {
      selfRows = &only->second;
    }
    if (*selfRows == kReported) {
      continue;  // a later row of a person already reported
    }
    // With three rows of one id, the first gets the error and sets kReported, and the check above
    // then skips the other two. That check has to come first, as kReported is itself greater than
    // 1.
    if (*selfRows > 1) {
      AddProblem(person.error, NamedMoreThanOnce(id, *selfRows, kSelfTable));
      *selfRows = kReported;
    }
    if (raters == raters_.end()) {
      AddProblem(person.error, QuotedId(id) + " has no external assessment");
    } else {
      // Set even when the id is named twice, or NextRatersOnly would also report the person as
      // having no self-assessment.
      raters->second.joined = true;
      Fill(raters->second, person);
    }
    if (person.error.empty() && !row_.error.empty()) {
      person.error = std::string(kSelfTable) + ", " + row_.error;
    }
    return true;
  }
  return false;
}

// Both cursors move on before anything is returned, so each call resumes after the last entry
// told. The line is 0 because no self-assessment row belongs to these persons.
bool RatedForms::NextRatersOnly(RatedPerson& person) {
  person.line = 0;
  while (nextRaters_ < raterOrder_.size()) {
    const std::string& id = *raterOrder_[nextRaters_++];
    const Raters& raters = raters_.find(id)->second;
    if (raters.joined) {
      continue;
    }
    person.source = id;
    person.error = QuotedId(id) + " has no self-assessment";
    return true;
  }
  if (nextEmptyId_ < emptyIdLines_.size()) {
    const long line = emptyIdLines_[nextEmptyId_++];
    person.source = {};
    person.error = "external assessments, " + EmptyIdMessage(line);
    return true;
  }
  return false;
}
