#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inputs/by_id.h"
#include "inputs/person.h"
#include "tables/answer_table.h"

// A survey export of one form: each row one person's self- and external assessment. An id named
// in more than one row (ids compared in NFC, see IdKey) gets one error row that says so, at its
// first row (a second attempt in a survey is not a second person); a row with an empty id is an
// error row. The table is read twice, first for its ids alone: what is kept of them is a number of
// 8 bytes per row, and the ids themselves only where two rows may share one.
class SurveyTable {
 public:
  // Raises TiralError with the table's path in the message when it or its header cannot be
  // used. `groupName` names the column that says each person's norm group.
  SurveyTable(const std::string& path, const std::optional<std::string>& idName,
              const TableReading& reading = {},
              const std::optional<std::string>& groupName = std::nullopt);

  // False after the last person. Raises TiralError (with the path) when the table fails to read.
  bool Next(Person& person);
  std::optional<double> ShareRead() const { return table_.ShareRead(); }

 private:
  void FindRepeatedIds(const std::optional<std::string>& idName, const TableReading& reading);

  std::string path_;
  AnswerTable table_;
  AnswerRow row_;
  // The hashes of ids named more than once, sorted, and those ids with their rows.
  std::vector<std::uint64_t> repeatedHashes_;
  std::unordered_map<std::string, std::uint32_t> repeatedRows_;
  IdKey key_;
};
