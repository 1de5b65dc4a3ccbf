#pragma once

// Takes the decimal and grouping symbols from the user's regional settings into NUMBERSYMBOLS.
void ReadNumberSymbols();
