/*
 * Converts the system locale's decimal point and group separator to UTF-8 and stores the symbols
 * LocaleSymbolsFromText makes of them.
 */
#include "app/number_symbols_reader.h"

#include <QByteArray>
#include <QLocale>

#include "model/globals.h"
#include "model/locale_symbols.h"

void ReadNumberSymbols() {
  const QLocale system = QLocale::system();
  const QByteArray decimal = system.decimalPoint().toUtf8();
  const QByteArray grouping = system.groupSeparator().toUtf8();
  NUMBERSYMBOLS = LocaleSymbolsFromText(decimal.toStdString(), grouping.toStdString());
}
