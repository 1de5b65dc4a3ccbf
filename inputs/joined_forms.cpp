/*
 * Joins two tables on the id while holding just the external assessments in memory. Construction
 * reads those first, then the self-assessments for their ids; Next streams the self-assessments a
 * second time through self_ and matches each row against join_. When they run out, selfDone_ turns
 * Next to the persons known from the external table alone. A row that cannot be read becomes an
 * error in its person, so the run goes on.
 */
#include "inputs/joined_forms.h"

#include <cstdint>
#include <limits>

#include "model/tiral_error.h"
#include "tables/id_text.h"
#include "tables/in_table.h"

namespace {

AnswerTable OpenTable(const std::string& path, TableForm form,
                      const std::optional<std::string>& idName, const TableReading& reading,
                      const std::optional<std::string>& extraName = std::nullopt) {
  return InTable(path, [&] { return AnswerTable(path, form, idName, reading, extraName); });
}

}  // namespace

JoinedForms::JoinedForms(const std::string& selfPath, const std::string& otherPath,
                         const std::optional<std::string>& idName, const TableReading& reading,
                         const std::optional<std::string>& groupName)
    : selfPath_(selfPath),
      self_(OpenTable(selfPath, TableForm::SelfAssessments, idName, reading, groupName)) {
  HoldExternalAssessments(otherPath, idName, reading);
  // A second reader of the same file: counting uses up its rows, while self_ still stands before
  // the first one for Next.
  AnswerTable ids = OpenTable(selfPath, TableForm::SelfAssessments, idName, reading);
  join_.CountSelfIds(ids, selfPath);
}

void JoinedForms::HoldExternalAssessments(const std::string& otherPath,
                                          const std::optional<std::string>& idName,
                                          const TableReading& reading) {
  AnswerTable others = OpenTable(otherPath, TableForm::ExternalAssessments, idName, reading);
  AnswerRow row;
  while (InTable(otherPath, [&] { return others.Next(row); })) {
    if (row.id.empty()) {
      join_.AddOtherWithoutId(row.line);
      continue;
    }
    auto [other, added] = join_.AddOther(row.id, row.line);
    HeldAnswers& held = other->held;
    // Counted before the test for a repeat, so three rows with one id leave rows at 3, while the
    // values and any error stay those of the first.
    ++held.rows;
    if (!added) {
      continue;
    }
    if (!row.error.empty()) {
      // The held values stay zero for such a row, so NextSelf has to look here before it uses
      // them.
      otherErrors_.emplace(row.line,
                           RowError{std::string(kOtherTable) + ", " + row.error, row.reason});
      continue;
    }
    for (int item = 1; item <= kItemCount; ++item) {
      // Items count from 1 and the array from 0, so item 1 goes to values[0]; NextSelf shifts back
      // the same way.
      held.values[static_cast<std::size_t>(item - 1)] =
          static_cast<std::uint8_t>(row.feValues[item]);
    }
  }
}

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
    // The id is a view of what row_ holds. That is why row_ is a member: person.source must stay
    // valid after this call, until the next row is read.
    const std::string_view id = row_.id;
    person.source = id;
    person.line = row_.line;
    person.otherLine = 0;
    person.seValues = row_.seValues;
    person.normGroup = row_.extra;
    person.error.clear();
    person.reason = {};
    FormJoin<HeldAnswers>::Other* other = nullptr;
    std::string problems;
    Reason reason;
    if (!join_.JoinSelf(id, row_.line, other, problems, reason)) {
      continue;  // a later row of a person already told
    }
    if (other != nullptr) {
      person.otherLine = other->line;
      if (other->held.rows > 1) {
        AddProblem(problems, reason, NamedMoreThanOnce(id, other->held.rows, kOtherTable),
                   kNamedMoreThanOnceReason);
      }
    }
    // Without an external side there is always a problem that says why.
    if (!problems.empty() || other == nullptr) {
      person.error = problems;
      person.reason = reason;
    } else if (!row_.error.empty()) {
      person.error = std::string(kSelfTable) + ", " + row_.error;
      person.reason = row_.reason;
    } else if (const auto otherError = otherErrors_.find(other->line);
               otherError != otherErrors_.end()) {
      person.error = otherError->second.message;
      person.reason = otherError->second.reason;
    } else {
      for (int item = 1; item <= kItemCount; ++item) {
        person.feValues[item] = other->held.values[static_cast<std::size_t>(item - 1)];
      }
    }
    return true;
  }
  return false;
}

bool JoinedForms::NextExternalOnly(Person& person) {
  // These persons have no self-assessment, so what the last row of that table left in the line and
  // the norm group is cleared.
  person.line = 0;
  person.normGroup = {};
  const FormJoin<HeldAnswers>::Other* other = nullptr;
  if (!join_.NextOtherOnly(person.source, other, person.otherLine, person.error, person.reason)) {
    return false;
  }
  if (other != nullptr && other->held.rows > 1) {
    AddProblem(person.error, person.reason,
               NamedMoreThanOnce(person.source, other->held.rows, kOtherTable),
               kNamedMoreThanOnceReason);
  }
  return true;
}
