/*
 * Asks Qt for the system's decimal and grouping symbols and passes both as UTF-8 to
 * LocaleSymbolsFromText; ReadNumberSymbols stores the result globally.
 */
#include "reports/number_symbols_reader.h"

#include <QByteArray>
#include <QLocale>

#include "model/globals.h"

LocaleSymbols SystemNumberSymbols() {
  const QLocale system = QLocale::system();
  const QByteArray decimal = system.decimalPoint().toUtf8();
  const QByteArray grouping = system.groupSeparator().toUtf8();
  return LocaleSymbolsFromText(decimal.toStdString(), grouping.toStdString());
}

void ReadNumberSymbols() {
  NUMBERSYMBOLS = SystemNumberSymbols();
}
