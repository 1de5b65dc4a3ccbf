/*
 * Turns answer wordings into labels and gives them one comparable form. CaptionKey is the hub: the
 * built-in captions and each line of a labels file pass through it, and both the duplicate check
 * and the merge compare the resulting keys, not the texts as written. ReadAnswerLabels takes the
 * file line by line and puts path and line number before whatever a line raises. MergedLabels then
 * lays the file's labels over the captions.
 */
#include "tables/answer_labels.h"

#include <algorithm>

#include "files/ascii_case.h"
#include "files/integer_text.h"
#include "files/text_file_reader.h"
#include "files/utf8_check.h"
#include "files/utf8_code_points.h"
#include "model/assessment.h"
#include "model/captions.h"
#include "tables/blanks.h"
#include "tables/case_folding.h"

namespace {

AnswerLabel LabelOf(std::string_view text, std::int32_t value) {
  AnswerLabel label{std::string(WithoutBlanksAround(text)), {}, value};
  CaptionKey(label.text, label.key);
  return label;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The label of one line of the file, or nothing for an empty line; raises the line's problem
// without its place.
std::optional<AnswerLabel> LabelOfLine(std::string_view line) {
  if (WithoutBlanksAround(line).empty()) {
    return std::nullopt;
  }
  // The last '=' divides, so a text may hold one itself: "a=b=3" is the text "a=b" with the value
  // 3.
  const std::size_t equals = line.rfind('=');
  const std::string_view text =
      WithoutBlanksAround(line.substr(0, equals == std::string_view::npos ? 0 : equals));
  if (equals == std::string_view::npos || text.empty()) {
    throw TiralError(Quoted(WithoutBlanksAround(line)) + " is not TEXT=VALUE");
  }
  const std::string_view value = WithoutBlanksAround(line.substr(equals + 1));
  // Exactly one character is compared, so "03" and "+3" are refused as well as "5".
  if (value.size() != 1 || value[0] < '1' || value[0] > '0' + kAnswerCount) {
    throw TiralError("the value of " + Quoted(text) + " is " + Quoted(value) + ", not 1..4");
  }
  // A line "3=1" would contradict a cell "3", which is read as the answer 3 without a look at the
  // labels.
  if (ParseIntegerText(text)) {
    throw TiralError(Quoted(text) + " is a number; numbers in a table are answer values as " +
                     "they are (1..4)");
  }
  return LabelOf(text, value[0] - '0');
}

}  // namespace

// `text` must not view `key`: the key is overwritten first, and the text is read again from the
// first byte beyond ASCII on.
void CaptionKey(std::string_view text, std::string& key) {
  // ASCII, the common case, is folded in place: it never grows, and the buffer keeps its room.
  key.assign(text);
  // `length` never passes `at`, since a blank is written only after one was skipped: "A  B"
  // becomes "a b", three bytes from four.
  std::size_t length = 0;
  bool blank = false;
  std::size_t at = 0;
  for (; at < key.size(); ++at) {
    const char byte = key[at];
    if (IsBlank(byte)) {
      blank = true;
      continue;
    }
    if (static_cast<unsigned char>(byte) >= 0x80) {
      break;
    }
    // A blank waits for the next letter, so leading and trailing ones are never written.
    if (blank && length > 0) {
      key[length++] = ' ';
    }
    blank = false;
    key[length++] = AsciiLower(byte);
  }
  key.resize(length);
  // Other letters may fold to a longer form.
  text.remove_prefix(at);
  // A `blank` still pending from the ASCII part carries over, so "zu Ä" keeps its space.
  while (!text.empty()) {
    const char byte = text.front();
    if (IsBlank(byte)) {
      blank = true;
      text.remove_prefix(1);
      continue;
    }
    if (blank && !key.empty()) {
      key += ' ';
    }
    blank = false;
    const std::optional<CodePoint> code = DecodeAt(text);
    // A byte that does not decode is kept as it is, and the loop still moves on by one.
    if (!code) {
      key += byte;
      text.remove_prefix(1);
      continue;
    }
    Encode(CaseFoldedCodePoint(code->value), key);
    text.remove_prefix(code->length);
  }
}

std::vector<AnswerLabel> BuiltInLabels() {
  std::vector<AnswerLabel> labels;
  for (std::int32_t value = kAnswerCount; value >= 1; --value) {
    labels.push_back(LabelOf(AnswerCaption(value), value));
  }
  return labels;
}

std::vector<AnswerLabel> ReadAnswerLabels(const std::string& path) {
  std::vector<AnswerLabel> labels;
  // Runs parallel to `labels`: both grow together, so a label's index finds its line.
  std::vector<long> lines;  // where each label was given
  long line = 0;
  try {
    TextFileReader reader(path);
    while (!reader.AtEnd()) {
      std::string text = reader.ReadLine();
      ++line;
      if (line == 1 && text.starts_with(kUtf8ByteOrderMark)) {
        text.erase(0, kUtf8ByteOrderMark.size());
      }
      std::optional<AnswerLabel> label = LabelOfLine(text);
      if (!label) {
        continue;
      }
      const auto earlier =
          std::find_if(labels.begin(), labels.end(),
                       [&label](const AnswerLabel& given) { return given.key == label->key; });
      if (earlier == labels.end()) {
        labels.push_back(std::move(*label));
        // The same key with the same value is dropped silently; the first wording stays.
        lines.push_back(line);
      } else if (earlier->value != label->value) {
        throw TiralError(Quoted(label->text) + " has the value " + std::to_string(label->value) +
                         " here and " + std::to_string(earlier->value) + " on line " +
                         std::to_string(lines[static_cast<std::size_t>(earlier - labels.begin())]));
      }
    }
  } catch (const TiralError& error) {
    throw LabelFileError(path + (line == 0 ? ": " : ": line " + std::to_string(line) + ": ") +
                         error.what());
  }
  return labels;
}

std::vector<AnswerLabel> MergedLabels(std::vector<AnswerLabel> builtIn,
                                      const std::vector<AnswerLabel>& fromFile) {
  for (const AnswerLabel& label : fromFile) {
    const auto caption =
        std::find_if(builtIn.begin(), builtIn.end(),
                     [&label](const AnswerLabel& given) { return given.key == label.key; });
    if (caption == builtIn.end()) {
      builtIn.push_back(label);
    } else {
      *caption = label;
    }
  }
  return builtIn;
}
