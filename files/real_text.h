#pragma once

#include <optional>
#include <string_view>

#include "model/locale_symbols.h"

struct RealText {
  double value = 0.0;
  // The number lies beyond the double range; storing it is a floating-point overflow.
  bool overflow = false;
};

// Reads a real written with the locale's decimal symbol: blanks and control characters around
// it, optional sign, digits with an optional fraction, optional exponent; or Inf (signed or
// not) or Nan, in any case. Nothing when the text is no such number, when it holds the grouping
// symbol anywhere, or a point while the decimal symbol is something else. A number too small
// for a double becomes 0 (or a denormal), never an error.
std::optional<RealText> ParseRealText(std::string_view text, LocaleSymbols symbols);
