#pragma once

#include <string>
#include <string_view>

#include "model/assessment.h"
#include "model/locale_symbols.h"
#include "model/one_based_array.h"
#include "model/tables.h"
#include "model/window_ops.h"
#include "system/atomic_file_writer.h"

// Reads the twelve mean/deviation pairs of a norm file into the norm table, with the number
// symbols of NUMBERSYMBOLS; the thresholds are not derived. Pairs read before a failing line
// stay stored.
void ReadNormPairs(const std::string& path);

// Both norm tables of a norm file, read with these number symbols by the same rules, thresholds
// derived: for whoever scores without the window's tables. Raises the same errors.
struct NormTables {
  NormRows se;
  NormRows fe;
};
// `symbolsFrom` says what chose the symbols ("--decimal-point", "the regional settings"): a
// number that only the other decimal symbol reads is then refused with a message that names it
// and the option that reads it.
NormTables ReadNormTables(const std::string& path, const LocaleSymbols& symbols,
                          std::string_view symbolsFrom = {});

// Reads the twelve mean/deviation pairs of a norm file, then derives and shows the norm table.
void LoadNormFile(const std::string& path, WindowOps& window);

// "Norm&tabelle lesen": asks for the file, then loads it.
void ReadNormFileCommand(WindowOps& window);

// The mean and standard deviation of one scale, as a norm file holds them.
struct NormPair {
  double mean = 0.0;
  double deviation = 0.0;
};
using NormPairs = OneBasedArray<NormPair, kScaleCount>;

// Writes a norm file that ReadNormPairs reads back as these doubles with a decimal symbol of
// `decimalSymbol`: SE scales 1..6, then FE, mean and deviation each on a line of its own, in
// the shortest text that reads back the same; then puts it in place. Raises the file error.
void WriteNormFile(AtomicFileWriter& writer, const NormPairs& se, const NormPairs& fe,
                   char decimalSymbol);
