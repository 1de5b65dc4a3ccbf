#include "score/regional_symbols.h"

#include "score/platform.h"

RegionalSymbols ReadRegionalSymbols() {
  const RegionalNumberTexts texts = ReadRegionalNumberTexts();
  RegionalSymbols result{LocaleSymbolsFromText(texts.decimal, texts.grouping), {}};
  // Some settings have no grouping symbol (glibc's pt_PT, ar_SA). The mapping would make it the
  // comma, which beside a decimal comma refuses every number; the point is refused there anyway.
  if (texts.grouping.empty() && result.symbols.decimal == ',') {
    result.symbols.grouping = '.';
  }
  if (!texts.installed) {
    result.warning = "the regional settings \"" + texts.localeName +
                     "\" are not installed here; numbers are read with a decimal point "
                     "(--decimal-comma reads them with a comma)";
  }
  return result;
}
