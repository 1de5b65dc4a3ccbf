#include "groups/answer_reader.h"

#include <algorithm>

#include "files/profile_file.h"
#include "groups/blanks.h"
#include "model/captions.h"

AnswerReader::AnswerReader(const TableReading& reading) : missingCodes_(reading.missingCodes) {}

std::int32_t AnswerReader::ReadInFull(std::string_view text) const {
  const std::string_view answer = WithoutBlanksAround(text);
  if (answer.empty() ||
      std::find(missingCodes_.begin(), missingCodes_.end(), answer) != missingCodes_.end()) {
    return kUnanswered;
  }
  for (int value = 1; value <= kAnswerCount; ++value) {
    if (answer == AnswerCaption(value)) {
      return value;
    }
  }
  return ConvertAnswerTextInFull(text);
}
