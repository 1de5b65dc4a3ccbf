#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inputs/form_join.h"
#include "inputs/person.h"
#include "tables/answer_table.h"

// The self-assessments of one table joined with the external assessments of another on the id
// (its text without the blanks around it, in NFC), as two survey forms export them: one person per
// id, in the order of the self-assessment table, then the persons found only among the external
// assessments, in theirs. A person missing from one table, or named more than once in one, gets
// an error that says so; so does a row with an empty id. The external assessments are held in
// memory (id and answers per person); the self-assessment table is read twice, first for its ids
// alone, so that a person it names twice is known at their first row.
class JoinedForms {
 public:
  // Reads the external assessments and the ids of the self-assessments. Raises TiralError with
  // the table's path in the message when a table or its header cannot be used.
  // `groupName` names the column of the self-assessments that says each person's norm group.
  JoinedForms(const std::string& selfPath, const std::string& otherPath,
              const std::optional<std::string>& idName, const TableReading& reading = {},
              const std::optional<std::string>& groupName = std::nullopt);

  // False after the last person. Raises TiralError (with the path) when a table fails to read.
  bool Next(Person& person);
  // How much of the second reading of the self-assessments is done (0..1), if known.
  std::optional<double> ShareRead() const { return self_.ShareRead(); }

 private:
  struct HeldAnswers {
    std::array<std::uint8_t, kItemCount> values{};
    std::uint32_t rows = 0;  // rows of the external assessments that name this id
  };

  void HoldExternalAssessments(const std::string& otherPath,
                               const std::optional<std::string>& idName,
                               const TableReading& reading);
  bool NextSelf(Person& person);
  bool NextExternalOnly(Person& person);

  std::string selfPath_;
  FormJoin<HeldAnswers> join_;
  struct RowError {
    std::string message;
    Reason reason;
  };
  // Why an id's first row could not be read, by the line of that row.
  std::unordered_map<long, RowError> otherErrors_;
  AnswerTable self_;
  AnswerRow row_;
  bool selfDone_ = false;
};
