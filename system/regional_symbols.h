#pragma once

#include <string>

#include "model/locale_symbols.h"

// The number symbols of the user's regional settings (LC_ALL, LC_NUMERIC, LANG), mapped to
// ASCII exactly as the window maps them.
struct RegionalSymbols {
  LocaleSymbols symbols;
  // Empty, or why the symbols are those of the C locale instead.
  std::string warning;
};
RegionalSymbols ReadRegionalSymbols();
