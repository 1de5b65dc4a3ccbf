/*
 * Reads and writes norms as pairs of lines, the mean before the deviation, with the six SE scales
 * before the six of FE. ReadNormValues checks each number and passes it to a callback;
 * ReadNormTables uses that to fill both tables and then derives the thresholds. WriteNormFile
 * produces the same order.
 */
#include "files/norm_file.h"

#include <optional>

#include "files/real_text.h"
#include "files/text_file_reader.h"
#include "model/norm_table.h"
#include "model/number_text.h"
#include "model/tiral_error.h"

namespace {

constexpr int kPairCount = 2 * kScaleCount;

RealText ConvertReal(const std::string& line, const LocaleSymbols& symbols,
                     std::string_view symbolsFrom) {
  const std::optional<RealText> real = ParseRealText(line, symbols);
  if (real) {
    return *real;
  }
  const bool comma = symbols.decimal == ',';
  // The second attempt, with the symbols swapped, only serves the message: the line is refused
  // either way. If a decimal point was expected and only the comma reads "1,5", the message names
  // --decimal-comma.
  if (!symbolsFrom.empty() &&
      ParseRealText(line, comma ? LocaleSymbols{'.', ','} : LocaleSymbols{',', '.'})) {
    throw TiralError("\"" + line + "\" is not a number with a decimal " +
                     (comma ? "comma" : "point") + ", the decimal symbol of " +
                     std::string(symbolsFrom) + "; use " +
                     (comma ? "--decimal-point" : "--decimal-comma"));
  }
  throw TiralError("\"" + line + "\" is an invalid float");
}

void StoreNorm(int pair, NormKind kind, const RealText& real, const NormTaker& store) {
  // An overflowing number has passed ConvertReal as well-formed text, so it is refused here,
  // before the callback sees it.
  if (real.overflow) {
    throw TiralError(kFloatingPointOverflow);
  }
  // Pairs count through both assessments: pair 8 is scale 2 of FE.
  if (pair <= kScaleCount) {
    store(Assessment::SE, pair, kind, real.value);
  } else {
    store(Assessment::FE, pair - kScaleCount, kind, real.value);
  }
}

}  // namespace

void ReadNormValues(const std::string& path, const LocaleSymbols& symbols,
                    std::string_view symbolsFrom, const NormTaker& take) {
  TextFileReader reader(path);
  int pair = 1;
  do {
    const std::string meanText = reader.ReadLine();
    const std::string deviationText = reader.ReadLine();
    const RealText mean = ConvertReal(meanText, symbols, symbolsFrom);
    // The mean is handed on before the deviation is converted, so a bad deviation leaves its mean
    // taken. A thirteenth pair stores nothing, but both its lines are still converted first, so a
    // bad number there is reported as such and not as too many lines.
    if (pair <= kPairCount) {
      StoreNorm(pair, NormKind::Mean, mean, take);
    }
    const RealText deviation = ConvertReal(deviationText, symbols, symbolsFrom);
    if (pair > kPairCount) {
      // A valid pair with no row to go to: the file is not a norm file of this tool.
      throw TiralError("Norm file has more than 24 lines");
    }
    StoreNorm(pair, NormKind::Deviation, deviation, take);
    ++pair;
  } while (!reader.AtEnd());
}

NormTables ReadNormTables(const std::string& path, const LocaleSymbols& symbols,
                          std::string_view symbolsFrom) {
  NormTables tables;
  ReadNormValues(
      path, symbols, symbolsFrom,
      [&tables](Assessment assessment, int scale, NormKind kind, double value) {
        (assessment == Assessment::SE
             ? tables.se
             : tables.fe)[scale][kind == NormKind::Mean ? kMeanColumn : kDeviationColumn] = value;
      });
  // Derived only after the whole file is read, when each scale has both its mean and its
  // deviation.
  for (NormRows* rows : {&tables.se, &tables.fe}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      DeriveThresholds((*rows)[scale]);
    }
  }
  return tables;
}

void WriteNormFile(AtomicFileWriter& writer, const NormPairs& se, const NormPairs& fe,
                   char decimalSymbol) {
  ShortestRealBuffer buffer;
  for (const NormPairs* pairs : {&se, &fe}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      writer.WriteLine(FormatShortestReal((*pairs)[scale].mean, decimalSymbol, buffer));
      writer.WriteLine(FormatShortestReal((*pairs)[scale].deviation, decimalSymbol, buffer));
    }
  }
  // Reached only after all 24 lines were accepted; an exception from a write skips it.
  writer.Commit();
}
