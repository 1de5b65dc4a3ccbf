#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/assessment.h"
#include "model/tables.h"

// Takes one answer value of a profile file as it is read: SE items 1..36, then FE items 1..36.
using AnswerTaker = std::function<void(Assessment assessment, int item, std::int32_t value)>;

// One answer value as a profile file holds it (a line, or a cell of a table of profiles):
// an integer as ParseIntegerText reads it, 1..4. Raises the message the window shows otherwise.
std::int32_t ConvertAnswerTextInFull(std::string_view text);

// The same, with the common case (a lone digit 1..4, which needs none of the integer syntax)
// taken where it is called: a survey export of a million persons has 72 million of them.
inline std::int32_t ConvertAnswerText(std::string_view text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + kAnswerCount) {
    return text[0] - '0';
  }
  return ConvertAnswerTextInFull(text);
}

// Reads the 72 answer values of a profile file in file order. A line that is no answer value
// stops the reading with its message; the values taken before it stay taken.
void ReadProfileFile(const std::string& path, const AnswerTaker& take);

// Writes the 72 answer values in file order, then puts the file in place. Raises the file error.
void WriteProfileFile(const std::string& path, const AnswerValues& se, const AnswerValues& fe);
