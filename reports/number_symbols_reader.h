#pragma once

#include "model/locale_symbols.h"

// The decimal and grouping symbols of the user's regional settings, as the window takes them.
LocaleSymbols SystemNumberSymbols();

// Takes those symbols into NUMBERSYMBOLS.
void ReadNumberSymbols();
