#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/tiral_error.h"

// A text that counts as an answer in a table: one of the window's captions, or a wording of a
// questionnaire exported otherwise ("Trifft eher zu") from an answer labels file.
struct AnswerLabel {
  std::string text;  // as written, without the blanks around it
  std::string key;   // as texts are compared: CaptionKey
  std::int32_t value = 0;
};

// Writes into `key` the text as captions are compared: letters in one case form (umlauts too),
// each run of blanks and tabs as one blank, none around. Into a buffer of the caller's, so that
// a table's cells are compared without an allocation each.
void CaptionKey(std::string_view text, std::string& key);

// A failure of an answer labels file, which a table is read with: the message names that file,
// and the table's path does not go before it.
class LabelFileError : public TiralError {
 public:
  using TiralError::TiralError;
};

// The window's captions, from "Trifft voll zu" (4) down to "Trifft nicht zu" (1).
std::vector<AnswerLabel> BuiltInLabels();

// The labels of an answer labels file: UTF-8 lines TEXT=VALUE (VALUE 1..4; the last '='
// divides them; blanks around both ignored, a byte-order mark before the first line too),
// empty lines skipped, in the order of the file and each text once. Raises the file error, or
// LabelFileError naming the file and the line for a line that is not TEXT=VALUE, a value
// outside 1..4, a text that is a number (numbers are answer values as they are), or a text
// given twice with different values.
std::vector<AnswerLabel> ReadAnswerLabels(const std::string& path);

// The built-in captions and the file's labels as one list: a file's label replaces the caption
// it redefines in its place, the others follow in the file's order.
std::vector<AnswerLabel> MergedLabels(std::vector<AnswerLabel> builtIn,
                                      const std::vector<AnswerLabel>& fromFile);
