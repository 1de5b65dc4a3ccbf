/*
 * Tries the four captions on the trimmed text, then hands the untrimmed original to the profile
 * file's converter, which decides about everything else.
 */
#include "groups/table_answer.h"

#include "groups/blanks.h"
#include "model/captions.h"

std::int32_t ConvertTableAnswerInFull(std::string_view text) {
  const std::string_view caption = WithoutBlanksAround(text);
  for (int value = 1; value <= kAnswerCount; ++value) {
    if (caption == AnswerCaption(value)) {
      return value;
    }
  }
  return ConvertAnswerTextInFull(text);
}
