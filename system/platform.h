#pragma once

#include <string>
#include <string_view>

// Everything tiral-score asks of the operating system beyond the C++ library. One file
// implements it per platform (platform_posix.cpp, platform_win32.cpp).

// The decimal and grouping symbols of the user's regional settings for numbers, as the
// platform reports them (UTF-8). `localeName` is the setting that was asked for;
// `installed` is false when the platform has no data for it (the symbols are then those of
// the C locale).
struct RegionalNumberTexts {
  std::string decimal;
  std::string grouping;
  std::string localeName;
  bool installed = true;
};
RegionalNumberTexts ReadRegionalNumberTexts();

// Standard input and output carry bytes as they are (no line-end translation).
void UseBinaryStandardStreams();

// The end of a row of the output table, as text files on this platform end their lines.
extern const std::string_view kRowEnd;
