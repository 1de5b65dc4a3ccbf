/*
 * Turns doubles into decimal text by working on their digits rather than on the binary value.
 * ToDigits17 splits a magnitude into 17 digits and an exponent, RoundUp carries through a digit
 * string, and the formatters then place the decimal symbol, the zeros and the sign. The general
 * and fixed formats first cut to 15 digits, which hides binary noise: 0.30000000000000004 reads
 * 0.3. FormatShortestReal stands apart: it leaves the digits to std::to_chars and writes into the
 * caller's buffer.
 */
#include "model/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

constexpr int kSignificant17 = 17;
constexpr int kSignificant15 = 15;
// Decimal exponents outside this range switch FormatGeneral15 to E notation: 0.00001 is still
// written plainly, 0.000001 becomes 1E-6.
constexpr int kPlainMinExponent = -5;
constexpr int kPlainMaxExponent = 14;

// |value| = d1.d2d3...d17 × 10^exponent, digits as characters.
struct Digits17 {
  std::array<char, kSignificant17> digits{};
  int exponent = 0;
};

// Rounds to 17 significant digits, halves to even (to_chars rounds the exact binary value).
Digits17 ToDigits17(double magnitude) {
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.begin(), buffer.end(), magnitude,
                                          std::chars_format::scientific, kSignificant17 - 1);
  const std::string_view written(buffer.begin(), end);  // "d.<16 digits>e<sign><exponent>"
  Digits17 result;
  result.digits[0] = written[0];
  std::copy_n(written.begin() + 2, kSignificant17 - 1, result.digits.begin() + 1);
  // The exponent follows the first digit, the point, sixteen digits and the e, so it starts at
  // index 19. std::from_chars accepts a minus but no plus, which is why the plus has to go first.
  std::string_view exponent = written.substr(kSignificant17 + 2);
  if (exponent.front() == '+') {
    exponent.remove_prefix(1);
  }
  std::from_chars(exponent.begin(), exponent.end(), result.exponent);
  return result;
}

// Adds one unit in the last digit; a carry out of the first digit becomes a new leading 1 and
// raises the exponent.
void RoundUp(std::string& digits, int& exponent) {
  int position = static_cast<int>(digits.size()) - 1;
  while (position >= 0) {
    char& digit = digits[static_cast<std::size_t>(position)];
    if (digit != '9') {
      ++digit;
      return;
    }
    digit = '0';
    --position;
  }
  // All digits were nines, or there were none: 999 becomes 1000, and an empty string becomes 1.
  // The string grows by one character, so callers cut it back or count the new place.
  digits.insert(digits.begin(), '1');
  ++exponent;
}

std::string TrimTrailingZeros(std::string digits) {
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
  }
  return digits;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) {
    return "Nan";
  }
  return value > 0 ? "+Inf" : "-Inf";
}

}  // namespace

std::string FormatGeneral15(double value, char decimalSymbol) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  if (value == 0.0) {
    return "0";  // negative zero included
  }
  const Digits17 rounded17 = ToDigits17(std::fabs(value));
  std::string digits(rounded17.digits.begin(), rounded17.digits.begin() + kSignificant15);
  int exponent = rounded17.exponent;
  if (rounded17.digits[kSignificant15] >= '5') {  // halves away from zero
    // 0.000001 is held as 9.9999999999999995E-7. Rounding it carries through all 15 nines, giving
    // 16 characters and exponent -6; the resize drops the surplus zero. Without a carry the resize
    // changes nothing.
    RoundUp(digits, exponent);
    digits.resize(kSignificant15);
  }
  digits = TrimTrailingZeros(digits);

  std::string text = value < 0 ? "-" : "";
  if (exponent < kPlainMinExponent || exponent > kPlainMaxExponent) {
    text += digits[0];
    if (digits.size() > 1) {
      text += decimalSymbol;
      text.append(digits, 1);
    }
    return text + "E" + std::to_string(exponent);
  }
  if (exponent < 0) {
    text += '0';
    text += decimalSymbol;
    // 0.05 has exponent -2, which puts one zero between the symbol and the 5.
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    return text + digits;
  }
  const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
  // 1200 arrives as the digits 12 with exponent 3, so two zeros fill up its four integer places.
  if (digits.size() <= integerDigits) {
    return text + digits + std::string(integerDigits - digits.size(), '0');
  }
  return text + digits.substr(0, integerDigits) + decimalSymbol + digits.substr(integerDigits);
}

std::string FormatCorrelation(double value) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  constexpr int kDecimals = 2;
  const Digits17 rounded17 = ToDigits17(std::fabs(value));
  const std::string_view all(rounded17.digits.data(), rounded17.digits.size());
  // Digits up to the second decimal: positions 0 .. exponent + 2.
  const int kept = value == 0.0 ? 0 : rounded17.exponent + kDecimals + 1;

  std::string digits;
  int exponent = rounded17.exponent;
  // For 0.007 kept is 0: no digit survives, but the first dropped one still rounds up, to 0.01.
  // Below 0.001 kept is negative and the digits stay empty, which ends as 0.00.
  if (value != 0.0 && kept >= 0) {
    digits = std::string(all.substr(0, static_cast<std::size_t>(std::min(kept, kSignificant17))));
    if (kept < kSignificant17) {
      const char firstDropped = all[static_cast<std::size_t>(kept)];
      // A 4 followed by nines through the 15th digit, with an 8 or 9 as the 16th, is a value
      // that was meant to be a half (0.145 is held as 0.14499999999999999).
      bool heldHalf = false;
      if (firstDropped == '4' && kept < kSignificant15) {
        // For 0.145 kept is 2: the digit at index 2 is a 4, indexes 3 to 14 are nines and index 15
        // is a 9, so 14 is rounded up and the text is 0.15.
        heldHalf = all.substr(static_cast<std::size_t>(kept) + 1,
                              static_cast<std::size_t>(kSignificant15 - kept - 1))
                           .find_first_not_of('9') == std::string_view::npos &&
                   all[kSignificant15] >= '8';
      }
      if (firstDropped >= '5' || heldHalf) {
        RoundUp(digits, exponent);
      }
    }
  }
  // Place the kept digits: `digits` ends at the second decimal; pad to at least "0.00".
  const int needed = exponent + kDecimals + 1;
  // The exponent may have grown by rounding: 0.999 keeps 99, carries to 100 with exponent 0, then
  // needs three digits and reads 1.00.
  if (value != 0.0 && kept >= 0) {
    digits.append(static_cast<std::size_t>(std::max(0, needed - static_cast<int>(digits.size()))),
                  '0');
  }
  if (digits.size() < kDecimals + 1) {
    digits.insert(0, kDecimals + 1 - digits.size(), '0');
  }
  // The sign follows the value and not the rounded digits, so -0.001 reads -0.00.
  std::string text = std::signbit(value) && value != 0.0 ? "-" : "";
  text += digits.substr(0, digits.size() - kDecimals);
  text += '.';
  text += digits.substr(digits.size() - kDecimals);
  return text;
}

namespace {

// The value in fixed notation with `decimals` decimals, halves rounded up from the 15
// significant digits FormatGeneral15 shows (so a value meant as a half, 3.145 held as
// 3.14499999999999, rounds as it reads); trailing zeros dropped when `trim`.
std::string FixedDecimals(double value, std::size_t decimals, bool trim, char decimalSymbol) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  if (value == 0.0) {
    return trim || decimals == 0 ? "0"
                                 : "0" + std::string(1, decimalSymbol) + std::string(decimals, '0');
  }
  const Digits17 rounded17 = ToDigits17(std::fabs(value));
  std::string digits(rounded17.digits.begin(), rounded17.digits.begin() + kSignificant15);
  int exponent = rounded17.exponent;
  if (rounded17.digits[kSignificant15] >= '5') {
    RoundUp(digits, exponent);
    digits.resize(kSignificant15);
  }
  std::size_t integerDigits = 1;
  if (exponent < 0) {
    // Zeros in front make the string start at the units place: 0.05 becomes 005 and so on, with
    // one integer digit.
    digits.insert(0, static_cast<std::size_t>(-exponent), '0');
  } else {
    integerDigits = static_cast<std::size_t>(exponent) + 1;
    digits.resize(std::max(digits.size(), integerDigits), '0');
  }
  const std::size_t kept = integerDigits + decimals;
  if (digits.size() > kept) {
    // 30.166666666666668 has the 15 digits 301666666666667. Two decimals keep four of them, the
    // next is a 6, so 3016 becomes 3017 and reads 30.17.
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (up) {
      int carry = 0;
      RoundUp(digits, carry);
      // A carry adds an integer place: 9.96 to one decimal goes from 99 to 100 and reads 10.0.
      // Below 1 the leading zero takes the carry instead, as when 0.996 turns 099 into 100.
      integerDigits += static_cast<std::size_t>(carry);
    }
  }
  // A large value can run out of its 15 digits before the last decimal; zeros fill the rest.
  digits.resize(integerDigits + decimals, '0');
  std::string fraction = digits.substr(integerDigits);
  if (trim) {
    fraction = TrimTrailingZeros(fraction);
  }
  const std::string whole = digits.substr(0, integerDigits);
  // Judged after rounding, so that -0.004 to two decimals reads 0 and not -0.
  const bool zero = fraction.find_first_not_of('0') == std::string::npos &&
                    whole.find_first_not_of('0') == std::string::npos;
  std::string text = value < 0 && !zero ? "-" : "";
  text += whole;
  if (!fraction.empty()) {
    text += decimalSymbol;
    text += fraction;
  }
  return text;
}

}  // namespace

std::string FormatAtMostTwoDecimals(double value, char decimalSymbol) {
  return FixedDecimals(value, 2, true, decimalSymbol);
}

std::string FormatOneDecimal(double value, char decimalSymbol) {
  return FixedDecimals(value, 1, false, decimalSymbol);
}

std::string FormatInteger(std::int32_t value) {
  return std::to_string(value);
}

std::string_view FormatShortestReal(double value, char decimalSymbol, ShortestRealBuffer& buffer) {
  // The returned view points into the caller's buffer, so it holds only while that buffer lives
  // and is not written again. std::to_chars uses the point whatever the locale, so replacing it is
  // enough.
  char* const end = std::to_chars(buffer.data(), std::to_address(buffer.end()), value).ptr;
  std::replace(buffer.data(), end, '.', decimalSymbol);
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}
