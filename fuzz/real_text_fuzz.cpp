// The number readers against references written from the number rules alone: a real is taken
// exactly when it has the documented form, and then has the value the C library reads (too
// large for a double is an overflow, never a value); an integer is taken exactly when it has
// one of the documented forms and fits, and then has its value. Every input is read as a real
// with three sets of number symbols and as an integer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/integer_text.h"
#include "files/real_text.h"
#include "property.h"

namespace {

constexpr LocaleSymbols kSymbolSets[] = {{'.', ','}, {',', '.'}, {',', ' '}};

int DigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  // 99 lies above each base used here (2, 8, 10, 16), so IsDigitOf refuses other characters
  // without a test of its own.
  return 99;
}

bool IsDigitOf(char c, int base) {
  return DigitValue(c) < base;
}

bool IsBlankOrControl(char c) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
  // blanks.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

// Digits, optional decimal symbol and digits (at least one digit in all), optional exponent.
bool HasRealForm(std::string_view text, char decimal) {
  std::size_t at = 0;
  std::size_t digits = 0;
  while (at < text.size() && IsDigitOf(text[at], 10)) {
    ++at;
    ++digits;
  }
  if (at < text.size() && text[at] == decimal) {
    ++at;
    while (at < text.size() && IsDigitOf(text[at], 10)) {
      ++at;
      ++digits;
    }
  }
  // Digits on both sides of the symbol share one count, so "5." and ".5" pass while a lone "." or
  // an empty text fails.
  if (digits == 0) {
    return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      ++at;
    }
    const std::size_t exponentStart = at;
    while (at < text.size() && IsDigitOf(text[at], 10)) {
      ++at;
    }
    // An exponent letter needs a digit after its optional sign: "1e" and "1e+" are refused.
    if (at == exponentStart) {
      return false;
    }
  }
  return at == text.size();
}

// Checks the form by hand and leaves only the conversion to strtod. An empty result means the text
// is no number; a number too large for a double comes back with its overflow flag set.
std::optional<RealText> ReferenceReal(std::string_view text, LocaleSymbols symbols) {
  // This looks at the untrimmed text, so with a blank as grouping symbol even " 1" is refused,
  // though the trimming below would have removed that blank.
  if (text.find(symbols.grouping) != std::string_view::npos ||
      (symbols.decimal != '.' && text.find('.') != std::string_view::npos)) {
    return std::nullopt;
  }
  while (!text.empty() && IsBlankOrControl(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlankOrControl(text.back())) {
    text.remove_suffix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  std::string number(text);
  const bool signedNumber = number[0] == '+' || number[0] == '-';
  const std::string unsignedPart = Lower(std::string_view(number).substr(signedNumber ? 1 : 0));
  if (unsignedPart == "inf") {
    return RealText{number[0] == '-' ? -HUGE_VAL : HUGE_VAL};
  }
  if (unsignedPart == "nan") {
    // Infinity may carry a sign, but "+nan" and "-nan" are refused.
    return signedNumber ? std::nullopt : std::optional<RealText>(RealText{std::nan("")});
  }
  // The form must be settled before strtod runs: it also accepts hexadecimal numbers, and with no
  // end pointer it would drop trailing characters silently, reading "1x" as 1.
  if (!HasRealForm(std::string_view(number).substr(signedNumber ? 1 : 0), symbols.decimal)) {
    return std::nullopt;
  }
  // strtod expects a point in the C locale, so "1,5" read with a decimal comma becomes "1.5". The
  // form check has left at most one such symbol.
  for (char& c : number) {
    if (c == symbols.decimal) {
      c = '.';
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // A written "inf" has returned above, so infinity here can only come from a number out of range,
  // such as "1e999".
  if (std::isinf(value)) {
    return RealText{0.0, true};
  }
  return RealText{value};
}

// Takes leading blanks and tabs, one sign, one base prefix and then digits, in that order.
// Trailing blanks are not trimmed, so "1 " fails at the digit check.
std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    return std::nullopt;
  }
  text.remove_prefix(start);
  const bool negative = text[0] == '-';
  const bool signedNumber = negative || text[0] == '+';
  if (signedNumber) {
    text.remove_prefix(1);
  }
  int base = 10;
  // The first matching prefix is taken and the search ends, so "$x1" fails because x is no
  // hexadecimal digit. Without a match the number stays decimal.
  for (const auto& [prefix, prefixBase] : {std::pair<std::string_view, int>{"$", 16},
                                           {"0x", 16},
                                           {"0X", 16},
                                           {"x", 16},
                                           {"X", 16},
                                           {"%", 2},
                                           {"&", 8}}) {
    if (text.starts_with(prefix)) {
      base = prefixBase;
      text.remove_prefix(prefix.size());
      break;
    }
  }
  // A bare sign or prefix, such as "-" or "$", leaves no digits.
  if (text.empty()) {
    return std::nullopt;
  }
  // Enough bits that no 32-bit range check can wrap; the digits are checked one by one.
  unsigned __int128 magnitude = 0;
  for (const char c : text) {
    if (!IsDigitOf(c, base)) {
      return std::nullopt;
    }
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(c));
    // Stopping above 2^40 keeps long inputs from wrapping the 128-bit product and lets the
    // magnitude fit the signed 64-bit casts below. Leading zeros do not count towards it.
    if (magnitude > (static_cast<unsigned __int128>(1) << 40)) {
      return std::nullopt;
    }
  }
  // Without a sign, a prefixed number is a 32-bit pattern: "$FFFFFFFF" gives -1. With a sign it
  // falls under the signed range below, so "+$FFFFFFFF" is refused.
  if (base != 10 && !signedNumber) {
    if (magnitude > 0xFFFFFFFFU) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  }
  // Negating in 64 bits lets "-2147483648" through, whose magnitude does not fit a positive 32-bit
  // integer.
  const auto value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Plain equality would not do: NaN differs from itself, and the value beside a set overflow flag
// is not compared.
bool SameReal(const std::optional<RealText>& left, const std::optional<RealText>& right) {
  if (!left || !right) {
    return left.has_value() == right.has_value();
  }
  if (left->overflow || right->overflow) {
    return left->overflow == right->overflow;
  }
  if (std::isnan(left->value) || std::isnan(right->value)) {
    return std::isnan(left->value) && std::isnan(right->value);
  }
  // 0.0 == -0.0 holds, so the sign bit is compared too and "-0" must keep its sign.
  return left->value == right->value && std::signbit(left->value) == std::signbit(right->value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  for (const LocaleSymbols symbols : kSymbolSets) {
    Require(SameReal(ParseRealText(text, symbols), ReferenceReal(text, symbols)),
            "a real is read exactly when it has the form, with the C library's value");
  }
  // Two empty optionals compare equal, so a refusal by both sides also counts as agreement.
  Require(ParseIntegerText(text) == ReferenceInteger(text),
          "an integer is read exactly when it has the form and fits, with its value");
  return 0;
}
