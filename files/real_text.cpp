/*
 * Parses a real in two stages: its own syntax check with the locale's decimal symbol, then
 * std::from_chars on a copy that uses a point. The check decides what is accepted, so the library
 * sees only plain digits, fraction and exponent. The sign is taken off first and put back on the
 * result. When the library reports a number out of range, the split parts tell overflow from
 * underflow.
 */
#include "files/real_text.h"

#include "files/ascii_case.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>

namespace {

constexpr long kExponentLimit = 100000;  // far beyond any double; keeps the sum from overflowing

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as blanks.
bool IsBlankOrControl(char byte) {
  return static_cast<unsigned char>(byte) <= 0x20;
}

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlankOrControl(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The parts of a number that passed the syntax check, without its sign.
struct NumberParts {
  std::string_view integerDigits;
  std::string_view fractionDigits;
  bool negativeExponent = false;
  std::string_view exponentDigits;
};

// Cuts the leading digits off text and returns them; the result is empty when text starts with
// something else.
std::string_view TakeDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) {
    ++count;
  }
  const std::string_view digits = text.substr(0, count);
  text.remove_prefix(count);
  return digits;
}

// Digits may be missing on one side of the decimal symbol but not on both: "5," and ",5" pass, ","
// does not. An exponent letter needs at least one digit after it, and anything left over refuses
// the text.
std::optional<NumberParts> SplitNumber(std::string_view text, char decimal) {
  NumberParts parts;
  parts.integerDigits = TakeDigits(text);
  if (!text.empty() && text.front() == decimal) {
    text.remove_prefix(1);
    parts.fractionDigits = TakeDigits(text);
  }
  if (parts.integerDigits.empty() && parts.fractionDigits.empty()) {
    return std::nullopt;
  }
  if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      parts.negativeExponent = text.front() == '-';
      text.remove_prefix(1);
    }
    parts.exponentDigits = TakeDigits(text);
    if (parts.exponentDigits.empty()) {
      return std::nullopt;
    }
  }
  if (!text.empty()) {
    return std::nullopt;
  }
  return parts;
}

// Decimal exponent of the leading significant digit; decides whether a number the double range
// cannot hold is too large or too small.
long LeadingExponent(const NumberParts& parts) {
  // Expects a nonzero digit somewhere. 12e308 gives 308 + 2 - 1 = 309; 0.001e400 has two zeros
  // before its 1 and gives 400 - 2 - 1 = 397.
  long exponent = 0;
  for (const char digit : parts.exponentDigits) {
    exponent = std::min(exponent * 10 + (digit - '0'), kExponentLimit);
  }
  if (parts.negativeExponent) {
    exponent = -exponent;
  }
  const auto firstInteger = parts.integerDigits.find_first_not_of('0');
  if (firstInteger != std::string_view::npos) {
    return exponent + static_cast<long>(parts.integerDigits.size() - firstInteger) - 1;
  }
  const auto firstFraction = parts.fractionDigits.find_first_not_of('0');
  return exponent - static_cast<long>(firstFraction) - 1;
}

}  // namespace

std::optional<RealText> ParseRealText(std::string_view text, LocaleSymbols symbols) {
  if (text.find(symbols.grouping) != std::string_view::npos ||
      (symbols.decimal != '.' && text.find('.') != std::string_view::npos)) {
    return std::nullopt;
  }
  std::string_view number = Trimmed(text);
  bool negative = false;
  bool signedNumber = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    signedNumber = true;
    number.remove_prefix(1);
  }
  // Handled before SplitNumber, which insists on digits and would refuse both words.
  if (EqualIgnoringAsciiCase(number, "inf")) {
    const double infinity = std::numeric_limits<double>::infinity();
    return RealText{negative ? -infinity : infinity};
  }
  if (EqualIgnoringAsciiCase(number, "nan")) {
    if (signedNumber) {
      return std::nullopt;
    }
    return RealText{std::numeric_limits<double>::quiet_NaN()};
  }
  const std::optional<NumberParts> parts = SplitNumber(number, symbols.decimal);
  if (!parts) {
    return std::nullopt;
  }
  // std::from_chars knows only the point as decimal symbol and takes no leading plus, which is
  // already gone here.
  std::string plain(number);
  std::replace(plain.begin(), plain.end(), symbols.decimal, '.');
  double value = 0.0;
  const char* const first = plain.data();
  const char* const last = std::next(first, static_cast<std::ptrdiff_t>(plain.size()));
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves value alone in both cases, so the exponent decides: 1e400 gives 400 and is
    // an overflow, 1e-400 gives -400 and becomes zero.
    if (LeadingExponent(*parts) > 0) {
      return RealText{0.0, true};
    }
    value = 0.0;  // below the smallest denormal
  } else if (error != std::errc() || end != last) {
    return std::nullopt;
  }
  return RealText{negative ? -value : value};
}
