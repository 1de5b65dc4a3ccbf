// What the number formatters write reads back. Every 8 bytes of the input are a double, every
// 4 bytes an integer:
// - the general format writes a finite value with at most 15 significant digits, plain for
//   decimal exponents -5..14 and with an exponent otherwise, without trailing zeros; the real
//   reader takes that text back to the value within 15-digit rounding (or reports the overflow
//   when the rounding went past the largest double), and formatting it again gives the same
//   text; Nan and the infinities read back as themselves;
// - the correlation format writes two decimals with a point and lies within half a hundredth;
// - an integer reads back to itself.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "files/integer_text.h"
#include "files/real_text.h"
#include "model/number_text.h"
#include "property.h"

namespace {

constexpr LocaleSymbols kSymbolSets[] = {{'.', ','}, {',', '.'}, {',', ' '}};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int ToInt(std::string_view digits) {
  if (digits.starts_with('+')) {
    digits.remove_prefix(1);
  }
  int value = 0;
  const char* const last = std::next(digits.data(), static_cast<std::ptrdiff_t>(digits.size()));
  const auto [end, error] = std::from_chars(digits.data(), last, value);
  Require(end == last, "an exponent of digits only");
  Require(error == std::errc(), "an exponent in int range");
  return value;
}

// Decimal exponent of the leading digit of |value| at 17 significant digits, as the C library
// prints it.
int DecimalExponent(double value) {
  std::array<char, 40> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.16e", std::fabs(value));
  const std::string_view printed(text.data(), static_cast<std::size_t>(length));
  return ToInt(printed.substr(printed.find('e') + 1));
}

// Splits a general-format text into its significant digits and its decimal exponent, checking
// the layout on the way.
struct GeneralParts {
  std::string digits;
  int exponent = 0;
  bool exponentForm = false;
};

GeneralParts CheckGeneralLayout(std::string_view text, char decimal) {
  GeneralParts parts;
  if (text.starts_with('-')) {
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('E');
  parts.exponentForm = e != std::string_view::npos;
  std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find(decimal);
  const std::string_view integer = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  Require(!integer.empty(), "a digit before the decimal symbol");
  Require(point == std::string_view::npos || (!fraction.empty() && fraction.back() != '0'),
          "no trailing zeros and no bare decimal symbol");
  for (const char c : std::string(integer) + std::string(fraction)) {
    Require(IsDigit(c), "only digits around the decimal symbol");
  }
  Require(integer.size() == 1 || integer[0] != '0', "no leading zeros");
  if (parts.exponentForm) {
    Require(integer.size() == 1 && integer[0] != '0', "one nonzero digit before an exponent");
    std::string_view exponent = text.substr(e + 1);
    const bool negative = exponent.starts_with('-');
    if (negative) {
      exponent.remove_prefix(1);
    }
    Require(!exponent.empty() && exponent[0] != '0', "an exponent without plus or leading zeros");
    for (const char c : exponent) {
      Require(IsDigit(c), "an exponent of digits");
    }
    parts.exponent = ToInt(exponent) * (negative ? -1 : 1);
    parts.digits = std::string(integer) + std::string(fraction);
    return parts;
  }
  std::string all = std::string(integer) + std::string(fraction);
  const std::size_t lead = all.find_first_not_of('0');
  Require(lead != std::string::npos, "zero is written only as 0");
  parts.exponent = static_cast<int>(integer.size()) - 1 - static_cast<int>(lead);
  parts.digits = all.substr(lead);
  while (!parts.digits.empty() && parts.digits.back() == '0') {
    parts.digits.pop_back();
  }
  return parts;
}

void CheckGeneral(double value, LocaleSymbols symbols) {
  const std::string text = FormatGeneral15(value, symbols.decimal);
  const std::optional<RealText> back = ParseRealText(text, symbols);
  Require(back.has_value(), "the general format reads back");
  if (std::isnan(value)) {
    Require(text == "Nan" && std::isnan(back->value), "Nan reads back as Nan");
    return;
  }
  if (std::isinf(value)) {
    Require(text == (value > 0 ? "+Inf" : "-Inf") && back->value == value,
            "an infinity reads back as itself");
    return;
  }
  if (value == 0.0) {
    Require(text == "0" && back->value == 0.0, "zero, also negative, is written 0");
    return;
  }
  Require(text.starts_with('-') == (value < 0), "the sign of the value");
  const GeneralParts parts = CheckGeneralLayout(text, symbols.decimal);
  Require(parts.digits.size() <= 15, "at most 15 significant digits");
  Require(parts.exponentForm == (parts.exponent < -5 || parts.exponent > 14),
          "plain notation exactly for decimal exponents -5..14");
  if (back->overflow) {
    Require(std::fabs(value) > 1.797693134862315e308,
            "only a value rounded past the largest double overflows");
    return;
  }
  // 17-digit rounding, then 15-digit rounding, then the nearest double to that text.
  const int exponent = DecimalExponent(value);
  const long double error = std::fabs(static_cast<long double>(back->value) - value);
  const long double allowed = 0.5L * std::pow(10.0L, exponent - 14) +
                              0.5L * std::pow(10.0L, exponent - 16) +
                              std::fabs(std::nextafter(value, 0.0) - value);
  Require(error <= allowed, "the text keeps the value within 15-digit rounding");
  Require(FormatGeneral15(back->value, symbols.decimal) == text,
          "formatting again changes nothing");
}

void CheckCorrelation(double value) {
  const std::string text = FormatCorrelation(value);
  if (!std::isfinite(value)) {
    return;
  }
  const std::size_t point = text.find('.');
  Require(point != std::string::npos && point + 3 == text.size(), "exactly two decimals");
  Require(text.starts_with('-') == (std::signbit(value) && value != 0.0),
          "a minus exactly for a negative value");
  const std::size_t first = text.starts_with('-') ? 1 : 0;
  Require(point > first, "a digit before the point");
  for (std::size_t at = first; at < text.size(); ++at) {
    Require(at == point || IsDigit(text[at]), "digits around the point");
  }
  const long double shown = std::strtold(text.c_str(), nullptr);
  const int exponent = DecimalExponent(value);
  // Half a hundredth, plus what 17-digit rounding and the held-half rule may add.
  const long double allowed = 0.005L + std::pow(10.0L, exponent - 14);
  Require(std::fabs(shown - static_cast<long double>(value)) <= allowed,
          "the correlation text lies within half a hundredth");
}

void CheckInteger(std::int32_t value) {
  const std::string text = FormatInteger(value);
  Require(text == std::to_string(value), "integers are plain decimals");
  Require(ParseIntegerText(text) == value, "an integer reads back to itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double value = 0;
    std::memcpy(&value, bytes.subspan(at).data(), sizeof value);
    for (const LocaleSymbols symbols : kSymbolSets) {
      CheckGeneral(value, symbols);
    }
    CheckCorrelation(value);
  }
  for (std::size_t at = 0; at + sizeof(std::int32_t) <= size; at += sizeof(std::int32_t)) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.subspan(at).data(), sizeof value);
    CheckInteger(value);
  }
  return 0;
}
