#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "groups/table_reading.h"
#include "model/assessment.h"
#include "model/tables.h"

// Reads the answer in a cell of a table of answers: a value as a line of a profile file holds
// it (1..4), or the caption the window shows for that value ("Trifft voll zu" is 4 ... "Trifft
// nicht zu" is 1), blanks around it allowed; or no answer (kUnanswered): an empty field, a field
// of blanks, or one of the run's missing codes.
class AnswerReader {
 public:
  AnswerReader() = default;
  // Raises TiralError when the answer labels file cannot be read.
  explicit AnswerReader(const TableReading& reading);

  // The value, or kUnanswered; raises TiralError, saying what is accepted, for anything else.
  std::int32_t Read(std::string_view text) const {
    // The common case: a lone digit.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + kAnswerCount) {
      return text[0] - '0';
    }
    return ReadInFull(text);
  }
  std::int32_t ReadInFull(std::string_view text) const;

 private:
  std::vector<std::string> missingCodes_;
};
