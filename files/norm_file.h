#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/assessment.h"
#include "model/locale_symbols.h"
#include "model/norm_table.h"
#include "model/one_based_array.h"
#include "model/tables.h"
#include "system/atomic_file_writer.h"

// Takes one value of a norm file as it is read: a mean or deviation of a scale of SE or FE.
using NormTaker =
    std::function<void(Assessment assessment, int scale, NormKind kind, double value)>;

// Reads the twelve mean/deviation pairs of a norm file with these number symbols, handing each
// value to `take` as it is read, so that a failing line leaves the values before it taken.
// `symbolsFrom` says what chose the symbols ("--decimal-point", "the regional settings"): a
// number that only the other decimal symbol reads is then refused with a message that names it
// and the option that reads it; without it the message is the window's.
void ReadNormValues(const std::string& path, const LocaleSymbols& symbols,
                    std::string_view symbolsFrom, const NormTaker& take);

// Both norm tables of a norm file, read with these number symbols by the same rules, thresholds
// derived: for whoever scores without the window's tables. Raises the same errors.
struct NormTables {
  NormRows se;
  NormRows fe;
};
NormTables ReadNormTables(const std::string& path, const LocaleSymbols& symbols,
                          std::string_view symbolsFrom = {});

// The mean and standard deviation of one scale, as a norm file holds them.
struct NormPair {
  double mean = 0.0;
  double deviation = 0.0;
};
using NormPairs = OneBasedArray<NormPair, kScaleCount>;

// Writes a norm file that ReadNormValues reads back as these doubles with a decimal symbol of
// `decimalSymbol`: SE scales 1..6, then FE, mean and deviation each on a line of its own, in
// the shortest text that reads back the same; then puts it in place. Raises the file error.
void WriteNormFile(AtomicFileWriter& writer, const NormPairs& se, const NormPairs& fe,
                   char decimalSymbol);
