#pragma once

#include <cstdint>
#include <string_view>

#include "files/profile_file.h"

// One answer in a cell of a table of answers: a value as a line of a profile file holds it
// (1..4), or the caption the window shows for that value ("Trifft voll zu" is 4 ... "Trifft
// nicht zu" is 1), spelt exactly, blanks around it allowed. Raises the profile file's message
// for anything else.
std::int32_t ConvertTableAnswerInFull(std::string_view text);

// The same, with the common case (a lone digit) taken where it is called.
inline std::int32_t ConvertTableAnswer(std::string_view text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + kAnswerCount) {
    return text[0] - '0';
  }
  return ConvertTableAnswerInFull(text);
}
