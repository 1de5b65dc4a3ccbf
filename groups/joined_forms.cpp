/*
 * Joins two tables by id with a map and two passes over the self-assessments. The constructor
 * loads the external assessments into the map, then counts how often each id occurs among the
 * self-assessments. Next goes through the self-assessments again, looks each id up and marks its
 * entry as joined; when they run out, it walks the external ids for entries still unmarked and
 * ends with the external rows that had no id. A problem with one person goes into person.error and
 * the run goes on, while a table that fails to read ends it with an exception.
 */
#include "groups/joined_forms.h"

#include <cstdint>
#include <limits>

#include "groups/id_text.h"
#include "groups/in_table.h"
#include "model/tiral_error.h"

namespace {

// Both names are worded to fit after "in the" in NamedMoreThanOnce and before the comma of a row's
// error.
constexpr std::string_view kSelfTable = "self-assessments";
constexpr std::string_view kOtherTable = "external assessments";
// In place of the row count of an id named more than once, once its error row is written.
constexpr std::uint32_t kReported = std::numeric_limits<std::uint32_t>::max();

AnswerTable OpenTable(const std::string& path, TableForm form,
                      const std::optional<std::string>& idName, const TableReading& reading) {
  return InTable(path, [&] { return AnswerTable(path, form, idName, reading); });
}

void AddProblem(std::string& problems, const std::string& problem) {
  problems += (problems.empty() ? "" : "; ") + problem;
}

}  // namespace

// Meant for counts above 1, which the callers check first: a count of 1 would read "1 times".
std::string NamedMoreThanOnce(std::string_view id, std::uint32_t rows, std::string_view table) {
  return QuotedId(id) + " appears " + (rows == 2 ? "twice" : std::to_string(rows) + " times") +
         " in the " + std::string(table);
}

// self_ is opened here but first read by Next. The ids are counted through a second table on the
// same path, so the file must be readable from its start more than once.
JoinedForms::JoinedForms(const std::string& selfPath, const std::string& otherPath,
                         const std::optional<std::string>& idName, const TableReading& reading)
    : selfPath_(selfPath), self_(OpenTable(selfPath, TableForm::SelfAssessments, idName, reading)) {
  // Has to come before the count below, which looks in others_ first to decide which counter an id
  // belongs to.
  HoldExternalAssessments(otherPath, idName, reading);
  AnswerTable ids = OpenTable(selfPath, TableForm::SelfAssessments, idName, reading);
  std::string_view id;
  long line = 0;
  while (InTable(selfPath, [&] { return ids.NextId(id, line); })) {
    if (id.empty()) {
      continue;
    }
    if (const auto other = others_.find(id); other != others_.end()) {
      ++other->second.selfRows;
    } else {
      ++selfOnlyRows_.try_emplace(std::string(id), 0).first->second;
    }
  }
}

void JoinedForms::HoldExternalAssessments(const std::string& otherPath,
                                          const std::optional<std::string>& idName,
                                          const TableReading& reading) {
  AnswerTable others = OpenTable(otherPath, TableForm::ExternalAssessments, idName, reading);
  AnswerRow row;
  while (InTable(otherPath, [&] { return others.Next(row); })) {
    if (row.id.empty()) {
      otherEmptyIds_.push_back(row.line);
      continue;
    }
    auto [entry, added] = others_.try_emplace(std::string(row.id));
    HeldAnswers& held = entry->second;
    ++held.rows;
    if (!added) {
      continue;
    }
    held.line = row.line;
    // Points at the key inside the map, so entries of others_ must not be erased or moved while
    // otherOrder_ is in use.
    otherOrder_.push_back(&entry->first);
    if (!row.error.empty()) {
      otherErrors_.emplace(entry->first, std::string(kOtherTable) + ", " + row.error);
      continue;
    }
    for (int item = 1; item <= kItemCount; ++item) {
      held.values[static_cast<std::size_t>(item - 1)] =
          static_cast<std::uint8_t>(row.feValues[item]);
    }
  }
}

// The joined marks are complete only when every self-assessment has been read, so the
// external-only persons have to wait until then. selfDone_ keeps later calls from reading the
// finished table again.
bool JoinedForms::Next(Person& person) {
  if (!selfDone_) {
    if (NextSelf(person)) {
      return true;
    }
    selfDone_ = true;
  }
  return NextExternalOnly(person);
}

bool JoinedForms::NextSelf(Person& person) {
  while (InTable(selfPath_, [&] { return self_.Next(row_); })) {
    const std::string_view id = row_.id;
    // A view into row_, which the next read overwrites.
    person.source = id;
    person.line = row_.line;
    person.otherLine = 0;
    person.seValues = row_.seValues;
    person.error.clear();
    if (id.empty()) {
      person.error = std::string(kSelfTable) + ", " + EmptyIdMessage(row_.line);
      return true;
    }
    const auto other = others_.find(id);
    // A row the first reading did not see (the file changed since) counts once.
    std::uint32_t unseen = 0;
    std::uint32_t* selfRows = &unseen;
    if (other != others_.end()) {
      selfRows = &other->second.selfRows;
    } else if (const auto only = selfOnlyRows_.find(id); only != selfOnlyRows_.end()) {
      selfRows = &only->second;
    }
    // With an id on three rows, the first finds 3, reports "appears 3 times" and stores kReported;
    // the other two stop here, so the person comes out once.
    if (*selfRows == kReported) {
      continue;  // a later row of a person already reported
    }
    std::string problems;
    if (*selfRows > 1) {
      // The message needs the real count, so it is built before the marker replaces it.
      AddProblem(problems, NamedMoreThanOnce(id, *selfRows, kSelfTable));
      *selfRows = kReported;
    }
    if (other == others_.end()) {
      AddProblem(problems, QuotedId(id) + " has no external assessment");
    } else {
      // Set even when the person ends with an error, or NextExternalOnly would report the same id
      // again as lacking a self-assessment.
      other->second.joined = true;
      person.otherLine = other->second.line;
      if (other->second.rows > 1) {
        AddProblem(problems, NamedMoreThanOnce(id, other->second.rows, kOtherTable));
      }
    }
    // Problems of the join come first, then the self-assessment's own error, then that of the
    // external row. The external answers are copied only when there is none of these; otherwise
    // feValues keeps what it held before, so callers must look at error first.
    if (!problems.empty()) {
      person.error = problems;
    } else if (!row_.error.empty()) {
      person.error = std::string(kSelfTable) + ", " + row_.error;
    } else if (const auto otherError = otherErrors_.find(id); otherError != otherErrors_.end()) {
      person.error = otherError->second;
    } else {
      for (int item = 1; item <= kItemCount; ++item) {
        person.feValues[item] = other->second.values[static_cast<std::size_t>(item - 1)];
      }
    }
    return true;
  }
  return false;
}

bool JoinedForms::NextExternalOnly(Person& person) {
  person.line = 0;
  while (nextOther_ < otherOrder_.size()) {
    const std::string& id = *otherOrder_[nextOther_++];
    // The id is a key of others_ itself, so the lookup cannot miss.
    const HeldAnswers& held = others_.find(id)->second;
    if (held.joined) {
      continue;
    }
    person.source = id;
    person.otherLine = held.line;
    person.error = QuotedId(id) + " has no self-assessment";
    if (held.rows > 1) {
      AddProblem(person.error, NamedMoreThanOnce(id, held.rows, kOtherTable));
    }
    return true;
  }
  // External rows without an id cannot be matched to anyone, so each becomes a person of its own
  // with an empty source.
  if (nextEmptyId_ < otherEmptyIds_.size()) {
    const long line = otherEmptyIds_[nextEmptyId_++];
    person.source = {};
    person.otherLine = line;
    person.error = std::string(kOtherTable) + ", " + EmptyIdMessage(line);
    return true;
  }
  return false;
}
