// The rules that find answer columns by a pattern and read answer labels, against predictions
// of their own. A pattern either is refused with a message or finds every header made from it,
// whatever its letter case and the blanks around it, and a header it fits is the one it makes
// for that item; a table whose header is made from it has every answer where it was put. A
// caption's key is stable and has single blanks only between words; a caption of the window
// reads as its value whatever its case and blanks, after its code when the code agrees and as
// a disagreement when not. An answer labels file is refused naming itself, or each of its
// labels reads as its value.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input_file.h"
#include "model/captions.h"
#include "model/tiral_error.h"
#include "property.h"
#include "tables/answer_columns.h"
#include "tables/answer_labels.h"
#include "tables/answer_reader.h"
#include "tables/column_pattern.h"

namespace {

char Lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool SameIgnoringAsciiCase(std::string_view one, std::string_view other) {
  return one.size() == other.size() &&
         std::equal(one.begin(), one.end(), other.begin(),
                    [](char left, char right) { return Lower(left) == Lower(right); });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Some ASCII letters in the other case.
std::string MixedCase(FuzzedDataProvider& input, std::string text) {
  for (char& byte : text) {
    if (((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) && input.ConsumeBool()) {
      byte = static_cast<char>(byte ^ ('a' - 'A'));
    }
  }
  return text;
}

std::string Blanks(FuzzedDataProvider& input, int least) {
  std::string blanks;
  for (int count = input.ConsumeIntegralInRange(least, 3); count > 0; --count) {
    blanks += input.ConsumeBool() ? ' ' : '\t';
  }
  return blanks;
}

void CheckPattern(FuzzedDataProvider& input) {
  const std::string text = input.ConsumeRandomLengthString(24);
  std::optional<ColumnPattern> pattern;
  try {
    pattern = ParseColumnPattern(text);
  } catch (const TiralError& error) {
    Require(std::string_view(error.what()).size() > 0, "a refused pattern says why");
    return;
  }
  for (int item = 1; item <= kItemCount; ++item) {
    const std::string header = HeaderOf(*pattern, item);
    Require(ItemOfHeader(*pattern, header) == item, "a header made from a pattern is found");
    Require(ItemOfHeader(*pattern,
                         Blanks(input, 0) + MixedCase(input, header) + Blanks(input, 0)) == item,
            "a header made from a pattern is found in any ASCII case, with blanks around it");
  }
  const std::string other = input.ConsumeRandomLengthString(24);
  if (const std::optional<int> item = ItemOfHeader(*pattern, other)) {
    Require(*item >= 1 && *item <= kItemCount, "a header fits an item 1..36");
    Require(SameIgnoringAsciiCase(Trimmed(other), HeaderOf(*pattern, *item)),
            "a header that fits is the pattern's header of that item");
  }

  // A survey export whose SE answers the pattern names, in an order of its own, with the id
  // first and FE by the built-in names.
  TableReading reading;
  reading.seColumns = text;
  ColumnPatterns patterns;
  try {
    patterns = ColumnPatternsOf(reading, TableForm::BothAssessments);
  } catch (const TiralError&) {
    Require(false, "a pattern that can be read is taken alone");
  }
  std::vector<std::string> names;
  for (int item = 1; item <= kItemCount; ++item) {
    names.push_back(MixedCase(input, HeaderOf(*pattern, item)));
    names.push_back("FE" + std::to_string(item));
  }
  std::shuffle(names.begin(), names.end(),
               std::minstd_rand(input.ConsumeIntegral<std::uint32_t>()));
  names.insert(names.begin(), "id");
  const std::vector<std::string_view> header(names.begin(), names.end());
  std::optional<AnswerColumns> columns;
  try {
    columns = FindAnswerColumns(header, TableForm::BothAssessments, std::nullopt, patterns);
  } catch (const TiralError& error) {
    // The pattern may name FE's columns too ("FE{n}"), or the id ("id{n}" cannot: no number).
    Require(std::string_view(error.what()).starts_with("answer columns"),
            "a header made from the pattern fails only for columns fitting twice");
    return;
  }
  Require(columns.has_value(), "the answers of a header made from the pattern are found");
  for (int item = 1; item <= kItemCount; ++item) {
    Require(SameIgnoringAsciiCase(names[columns->se[item]], HeaderOf(*pattern, item)),
            "each SE answer is found where its header stands");
    Require(names[columns->fe[item]] == "FE" + std::to_string(item),
            "each FE answer is found where its header stands");
  }
}

void CheckCaption(FuzzedDataProvider& input) {
  const AnswerReader reader;
  const int value = input.ConsumeIntegralInRange(1, kAnswerCount);
  // The caption's words with blanks of any kind and number between them.
  std::string words;
  std::string_view caption = AnswerCaption(value);
  while (!caption.empty()) {
    const std::size_t blank = caption.find(' ');
    words += MixedCase(input, std::string(caption.substr(0, blank)));
    if (blank == std::string_view::npos) {
      break;
    }
    words += Blanks(input, 1);
    caption.remove_prefix(blank + 1);
  }
  int code = value;
  std::string text = words;
  if (input.ConsumeBool()) {
    code = input.ConsumeIntegralInRange(0, 9);
    const char* const separators[] = {"-", "\u2013", ":", ")", "=", ".", ""};
    const std::string separator = separators[input.ConsumeIntegralInRange(0, 6)];
    text = std::to_string(code) + Blanks(input, separator.empty() ? 1 : 0) + separator +
           Blanks(input, 0) + words;
  }
  text = Blanks(input, 0) + text + Blanks(input, 0);
  std::string message;
  std::int32_t read = 0;
  try {
    read = reader.Read(text);
  } catch (const TiralError& error) {
    message = error.what();
  }
  if (code == value) {
    Require(message.empty() && read == value, "a caption reads as its value");
  } else {
    Require(message.find("the code " + std::to_string(code) + " disagrees with \"" +
                         std::string(AnswerCaption(value)) + "\"") != std::string::npos,
            "a code that is not the caption's value is said to disagree");
  }

  // Any text: a stable key; an answer 0..4 or a message.
  const std::string any = input.ConsumeRandomLengthString(40);
  std::string key;
  CaptionKey(any, key);
  std::string again;
  CaptionKey(key, again);
  Require(again == key, "a caption's key is its own key");
  Require(key.find('\t') == std::string::npos && key.find("  ") == std::string::npos &&
              (key.empty() || (key.front() != ' ' && key.back() != ' ')),
          "a key has single blanks between words only");
  try {
    const std::int32_t answer = reader.Read(any);
    Require(answer >= kUnanswered && answer <= kAnswerCount, "an answer is 1..4, or none");
  } catch (const TiralError& error) {
    Require(std::string_view(error.what()).starts_with("\""), "a bad answer's message quotes it");
  }
}

void CheckLabelFile(FuzzedDataProvider& input) {
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::string& path =
      WriteFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  TableReading reading;
  reading.answerLabelsPath = path;
  std::vector<AnswerLabel> labels;
  try {
    labels = ReadAnswerLabels(path);
  } catch (const LabelFileError& error) {
    Require(std::string_view(error.what()).starts_with(path + ": "),
            "a refused labels file is named");
    return;
  }
  const AnswerReader reader(reading);
  for (const AnswerLabel& label : labels) {
    Require(label.value >= 1 && label.value <= kAnswerCount, "a label's value is 1..4");
    Require(!label.text.empty(), "a label has a text");
    Require(
        std::count_if(labels.begin(), labels.end(),
                      [&label](const AnswerLabel& other) { return other.key == label.key; }) == 1,
        "each text is given once");
    try {
      Require(reader.Read(label.text) == label.value, "a label reads as its value");
    } catch (const TiralError&) {
      Require(false, "a label reads as its value");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
      CheckPattern(input);
      break;
    case 1:
      CheckCaption(input);
      break;
    default:
      CheckLabelFile(input);
      break;
  }
  return 0;
}
