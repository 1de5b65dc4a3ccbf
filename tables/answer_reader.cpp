#include "tables/answer_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "files/integer_text.h"
#include "model/tiral_error.h"
#include "tables/blanks.h"

namespace {

// The message of a bad answer lists this many labels at most.
constexpr std::size_t kMostListed = 10;
// A longer run of digits is no answer code.
constexpr std::size_t kLongestCode = 9;
// What may stand between an answer's code and its caption, besides blanks alone; the second
// is an en dash, as word processors turn " - " into.
constexpr std::array<std::string_view, 6> kSeparators{"-", "\u2013", ":", ")", "=", "."};

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

bool IsHexDigit(char byte) {
  return IsDigit(byte) || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

// What follows a code: a separator with blanks around, or blanks alone; the text after it, or
// nothing when there is no separator.
std::optional<std::string_view> AfterSeparator(std::string_view text) {
  const std::string_view rest = WithoutBlanksBefore(text);
  const bool blanks = rest.size() < text.size();
  std::size_t separator = 0;
  for (const std::string_view mark : kSeparators) {
    if (rest.starts_with(mark)) {
      separator = mark.size();
      break;
    }
  }
  if (separator == 0 && !blanks) {
    return std::nullopt;
  }
  return WithoutBlanksBefore(rest.substr(separator));
}

// Labels by the length of their keys first: most comparisons end there, without a look at the
// bytes.
struct KeyOrder {
  static bool Before(std::string_view one, std::string_view other) {
    return one.size() != other.size() ? one.size() < other.size() : one < other;
  }
  bool operator()(const AnswerLabel& one, const AnswerLabel& other) const {
    return Before(one.key, other.key);
  }
  bool operator()(const AnswerLabel& label, std::string_view key) const {
    return Before(label.key, key);
  }
};

std::string AcceptedList(const std::vector<AnswerLabel>& labels,
                         const std::vector<std::string>& missingCodes) {
  std::string text = "accepted: 1..4";
  for (std::size_t at = 0; at < labels.size() && at < kMostListed; ++at) {
    text += ", \"" + labels[at].text + "\"";
  }
  if (labels.size() > kMostListed) {
    text += " and " + std::to_string(labels.size() - kMostListed) + " more answer labels";
  }
  if (!missingCodes.empty()) {
    text += "; an empty field or ";
    for (std::size_t at = 0; at < missingCodes.size(); ++at) {
      text += (at == 0 ? "" : ", ") + missingCodes[at];
    }
    text += " for no answer";
  }
  return text;
}

}  // namespace

AnswerReader::AnswerReader() : AnswerReader(TableReading{}) {}

AnswerReader::AnswerReader(const TableReading& reading)
    : missingCodes_(reading.missingCodes),
      labels_(MergedLabels(BuiltInLabels(), reading.answerLabelsPath.empty()
                                                ? std::vector<AnswerLabel>{}
                                                : ReadAnswerLabels(reading.answerLabelsPath))),
      accepted_(AcceptedList(labels_, missingCodes_)),
      asWritten_(labels_) {
  std::sort(labels_.begin(), labels_.end(), KeyOrder{});
}

std::int32_t AnswerReader::ReadInFull(std::string_view text) const {
  const std::string_view answer = WithoutBlanksAround(text);
  if (answer.empty() ||
      std::find(missingCodes_.begin(), missingCodes_.end(), answer) != missingCodes_.end()) {
    return kUnanswered;
  }
  // Most exports write the captions exactly as the questionnaire has them.
  for (const AnswerLabel& label : asWritten_) {
    if (label.text == answer) {
      return label.value;
    }
  }
  // Every number ends in a digit; a caption seldom does.
  const std::optional<std::int32_t> number =
      IsHexDigit(answer.back()) ? ParseIntegerText(answer) : std::nullopt;
  if (number) {
    if (*number >= 1 && *number <= kAnswerCount) {
      return *number;
    }
  } else {
    CaptionKey(answer, key_);
    if (const AnswerLabel* const label = LabelOf(key_)) {
      return label->value;
    }
    if (const std::optional<std::int32_t> value = ReadCoded(answer, key_)) {
      return *value;
    }
  }
  throw TiralError("\"" + std::string(answer) + "\" is not an answer; " + accepted_);
}

const AnswerLabel* AnswerReader::LabelOf(std::string_view key) const {
  const auto label = std::lower_bound(labels_.begin(), labels_.end(), key, KeyOrder{});
  return label != labels_.end() && label->key == key ? &*label : nullptr;
}

// "4 - Trifft voll zu": a code, a separator and a label. The key's code and separator are the
// text's, with its blanks made one, so the label's key is the rest of the key. Raises
// TiralError when the code is not the label's value.
std::optional<std::int32_t> AnswerReader::ReadCoded(std::string_view answer,
                                                    std::string_view key) const {
  const auto digits =
      static_cast<std::size_t>(std::find_if_not(key.begin(), key.end(), IsDigit) - key.begin());
  if (digits == 0 || digits > kLongestCode) {
    return std::nullopt;
  }
  const std::optional<std::string_view> rest = AfterSeparator(key.substr(digits));
  if (!rest || rest->empty()) {
    return std::nullopt;
  }
  const AnswerLabel* const label = LabelOf(*rest);
  if (label == nullptr) {
    return std::nullopt;
  }
  int code = 0;
  std::from_chars(key.data(), std::next(key.data(), static_cast<std::ptrdiff_t>(digits)), code);
  if (code != label->value) {
    throw TiralError("\"" + std::string(answer) + "\": the code " + std::to_string(code) +
                     " disagrees with \"" + label->text + "\", which is " +
                     std::to_string(label->value));
  }
  return label->value;
}
