/*
 * Turns the number texts of the regional settings into the program's symbols and, where those
 * settings are not installed, adds a warning that names them.
 */
#include "system/regional_symbols.h"

#include "system/platform.h"

RegionalSymbols ReadRegionalSymbols() {
  const RegionalNumberTexts texts = ReadRegionalNumberTexts();
  RegionalSymbols result{LocaleSymbolsFromText(texts.decimal, texts.grouping), {}};
  if (!texts.installed) {
    result.warning = "the regional settings \"" + texts.localeName +
                     "\" are not installed here; numbers are read with a decimal point "
                     "(--decimal-comma reads them with a comma)";
  }
  return result;
}
