#pragma once

#include <string_view>

// The two number symbols of the user's regional settings, always plain ASCII.
struct LocaleSymbols {
  char decimal = '.';
  char grouping = ',';

  bool operator==(const LocaleSymbols&) const = default;
};

// Takes the symbols as the platform reports them (UTF-8 text) and maps anything outside ASCII
// to its ASCII look-alike, or to the point (decimal) / comma (grouping) where there is none.
LocaleSymbols LocaleSymbolsFromText(std::string_view decimalText, std::string_view groupingText);
