#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/assessment.h"
#include "model/tables.h"
#include "tables/answer_labels.h"
#include "tables/table_reading.h"

// Reads the answer in a cell of a table of answers, blanks around it allowed: a value as a line
// of a profile file holds it (1..4); or a caption the window shows for a value ("Trifft voll
// zu" is 4 ... "Trifft nicht zu" is 1) or a label of the run's answer labels file, in any
// letter case and with any blanks between its words, also after its code and a separator
// ("4 - Trifft voll zu": '-', an en dash, ':', ')', '=', '.' or blanks alone) when the code is
// its value; or no answer (kUnanswered): an empty field, a field of blanks, or one of the run's
// missing codes.
class AnswerReader {
 public:
  // The window's captions, no missing codes.
  AnswerReader();
  // Raises LabelFileError when the answer labels file cannot be read or used.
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
  const AnswerLabel* LabelOf(std::string_view key) const;
  std::optional<std::int32_t> ReadCoded(std::string_view answer, std::string_view key) const;

  std::vector<std::string> missingCodes_;
  std::vector<AnswerLabel> labels_;     // by the length of the key, then the key
  std::string accepted_;                // what the message of a bad answer lists
  std::vector<AnswerLabel> asWritten_;  // in the order of the questionnaire's scale
  // The key of the text being read; kept so that a million rows of captions need no
  // allocation each.
  mutable std::string key_;
};
