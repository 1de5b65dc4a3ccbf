#pragma once

#include <string_view>

// The two number symbols of the user's regional settings, always plain ASCII.
struct LocaleSymbols {
  char decimal = '.';
  char grouping = ',';

  bool operator==(const LocaleSymbols&) const = default;
};

// Takes the symbols as the platform reports them (UTF-8 text) and maps anything outside ASCII
// to its ASCII look-alike. Where there is none, or no symbol at all, the decimal symbol is the
// point and the grouping symbol the comma, or the point beside a decimal comma. Both programs
// read their regional settings through this one rule.
LocaleSymbols LocaleSymbolsFromText(std::string_view decimalText, std::string_view groupingText);
