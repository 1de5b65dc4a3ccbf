/*
 * Reads one table cell as an answer value by trying, in turn, no answer, a plain integer, a
 * caption, and a code followed by a caption. The constructor prepares what every read shares: the
 * labels sorted by key for binary search, and the list of accepted answers that ends the error
 * message. ReadCoded finds its caption through the same LabelOf as a bare caption does.
 */
#include "groups/answer_reader.h"

#include <algorithm>
#include <charconv>

#include "files/integer_text.h"
#include "groups/blanks.h"
#include "model/tiral_error.h"

namespace {

// The message of a bad answer lists this many labels at most.
constexpr std::size_t kMostListed = 10;
// A longer run of digits is no answer code.
constexpr std::size_t kLongestCode = 9;

// Compares bytes directly, so neither the locale nor a negative char from a UTF-8 sequence
// matters, as they would with std::isdigit.
bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

std::string_view WithoutBlanksBefore(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  return text;
}

// What follows a code: a separator with blanks around, or blanks alone; the text after it, or
// nothing when there is no separator.
std::optional<std::string_view> AfterSeparator(std::string_view text) {
  // For " - Trifft voll zu" the blank is dropped, the mark - is one byte long, and "Trifft voll
  // zu" is left. The en dash takes three bytes in UTF-8, hence the size of the mark rather than 1.
  const std::string_view rest = WithoutBlanksBefore(text);
  const bool blanks = rest.size() < text.size();
  std::size_t separator = 0;
  for (const std::string_view mark : {"-", "\u2013", ":", ")", "=", "."}) {
    if (rest.starts_with(mark)) {
      separator = mark.size();
      break;
    }
  }
  // A caption stuck straight to its code, as in "4Trifft", is not split.
  if (separator == 0 && !blanks) {
    return std::nullopt;
  }
  return WithoutBlanksBefore(rest.substr(separator));
}

std::string AcceptedList(const std::vector<AnswerLabel>& labels,
                         const std::vector<std::string>& missingCodes) {
  std::string text = "accepted: 1..4";
  for (std::size_t at = 0; at < labels.size() && at < kMostListed; ++at) {
    text += ", \"" + labels[at].text + "\"";
  }
  // With 13 labels, ten are listed and the text goes on with "and 3 more answer labels".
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
      accepted_(AcceptedList(labels_, missingCodes_)) {
  // LabelOf needs this order. The accepted list was built before the sort, so messages keep the
  // order in which the labels were merged.
  std::sort(labels_.begin(), labels_.end(),
            [](const AnswerLabel& one, const AnswerLabel& other) { return one.key < other.key; });
}

std::int32_t AnswerReader::ReadInFull(std::string_view text) const {
  const std::string_view answer = WithoutBlanksAround(text);
  // Missing codes are tested before numbers, so a code such as -9 means no answer instead of an
  // integer out of range.
  if (answer.empty() ||
      std::find(missingCodes_.begin(), missingCodes_.end(), answer) != missingCodes_.end()) {
    return kUnanswered;
  }
  // Text that parses as an integer is never looked up as a caption: 7 fails the range and goes
  // straight to the error below.
  if (const std::optional<std::int32_t> number = ParseIntegerText(answer)) {
    if (*number >= 1 && *number <= kAnswerCount) {
      return *number;
    }
  } else if (const AnswerLabel* const label = LabelOf(answer)) {
    return label->value;
  } else if (const std::optional<std::int32_t> value = ReadCoded(answer)) {
    return *value;
  }
  throw TiralError("\"" + std::string(answer) + "\" is not an answer; " + accepted_);
}

const AnswerLabel* AnswerReader::LabelOf(std::string_view text) const {
  // The key is built in a member that each lookup overwrites, so lookups on one reader must not
  // run at the same time. The pointer returned is into labels_, or null when no key is equal.
  CaptionKey(text, key_);
  const auto label = std::lower_bound(
      labels_.begin(), labels_.end(), key_,
      [](const AnswerLabel& entry, const std::string& key) { return entry.key < key; });
  return label != labels_.end() && label->key == key_ ? &*label : nullptr;
}

// "4 - Trifft voll zu": a code, a separator and a label; raises TiralError when the code is not
// the label's value.
std::optional<std::int32_t> AnswerReader::ReadCoded(std::string_view answer) const {
  const auto digits = static_cast<std::size_t>(
      std::find_if_not(answer.begin(), answer.end(), IsDigit) - answer.begin());
  // Nine digits make at most 999999999, which fits a 32-bit int, so the conversion below cannot
  // overflow and its result needs no check.
  if (digits == 0 || digits > kLongestCode) {
    return std::nullopt;
  }
  const std::optional<std::string_view> rest = AfterSeparator(answer.substr(digits));
  if (!rest || rest->empty()) {
    return std::nullopt;
  }
  const AnswerLabel* const label = LabelOf(*rest);
  if (label == nullptr) {
    return std::nullopt;
  }
  int code = 0;
  std::from_chars(answer.data(), answer.data() + digits, code);
  // "3 - Trifft voll zu" contradicts itself and raises an error rather than letting either half
  // win; "04 - Trifft voll zu" passes, as its code reads as 4.
  if (code != label->value) {
    throw TiralError("\"" + std::string(answer) + "\": the code " + std::to_string(code) +
                     " disagrees with \"" + label->text + "\", which is " +
                     std::to_string(label->value));
  }
  return label->value;
}
