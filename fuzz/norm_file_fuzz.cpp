// The norm reader stores the pairs of the file up to the first bad line; then it either
// derives and shows the thresholds of both tables or, after a bad line, stops with its message
// and leaves every threshold and grid untouched. A derivation that meets a floating-point
// fault stops in that row. Pairs beyond the twelfth never reach the tables. Everything is
// worked out independently from the file's lines and compared; every input is read with three
// sets of number symbols.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/norm_file.h"
#include "files/norm_file_commands.h"
#include "files/real_text.h"
#include "fuzz_input_file.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/tiral_error.h"
#include "property.h"
#include "reference_lines.h"
#include "support/recording_window.h"

namespace {

constexpr LocaleSymbols kSymbolSets[] = {{'.', ','}, {',', '.'}, {',', ' '}};
constexpr Assessment kAssessments[] = {Assessment::SE, Assessment::FE};

struct Tables {
  NormRows se;
  NormRows fe;

  NormRows& Of(Assessment assessment) { return assessment == Assessment::SE ? se : fe; }
};

// Values no file is likely to hold, so a changed cell shows.
Tables Sentinels() {
  Tables tables;
  for (const Assessment assessment : kAssessments) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      for (int column = 1; column <= kNormColumnCount; ++column) {
        tables.Of(assessment)[scale][column] =
            -1000.0 * (assessment == Assessment::SE ? 1 : 2) - 10.0 * scale - column - 0.125;
      }
    }
  }
  return tables;
}

bool Same(double left, double right) {
  return std::bit_cast<std::uint64_t>(left) == std::bit_cast<std::uint64_t>(right) ||
         (std::isnan(left) && std::isnan(right));
}

bool SameTables(const NormRows& left, const NormRows& right) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int column = 1; column <= kNormColumnCount; ++column) {
      if (!Same(left[scale][column], right[scale][column])) {
        return false;
      }
    }
  }
  return true;
}

// What reading and deriving should leave behind, worked out from the file's lines.
struct Expected {
  Tables tables = Sentinels();
  std::optional<std::string> message;
  int rowsShown = 0;  // rows derived and written before the derivation stopped (of 12)
};

// Floating-point faults as the hardware flags them: an infinity from finite operands, a
// not-a-number from numbers.
std::optional<std::string> Fault(double result, double left, double right) {
  if (std::isinf(result) && std::isfinite(left) && std::isfinite(right)) {
    return std::string(kFloatingPointOverflow);
  }
  if (std::isnan(result) && !std::isnan(left) && !std::isnan(right)) {
    return std::string(kInvalidFloatingPointOperation);
  }
  return std::nullopt;
}

// Thresholds of one row, column by column as the hardware computes them: a fault stops the
// row with the columns before it already changed.
std::optional<std::string> DeriveRow(OneBasedArray<double, kNormColumnCount>& row) {
  const double mean = row[kMeanColumn];
  const double deviation = row[kDeviationColumn];
  const double two = 2.0 * deviation;
  if (auto fault = Fault(two, 2.0, deviation)) {
    return fault;
  }
  const double first = mean - two;
  if (auto fault = Fault(first, mean, two)) {
    return fault;
  }
  row[1] = first;
  const double second = mean - deviation;
  if (auto fault = Fault(second, mean, deviation)) {
    return fault;
  }
  row[2] = second;
  row[3] = mean;
  const double fourth = mean + deviation;
  if (auto fault = Fault(fourth, mean, deviation)) {
    return fault;
  }
  row[4] = fourth;
  const double fifth = mean + two;
  if (auto fault = Fault(fifth, mean, two)) {
    return fault;
  }
  row[5] = fifth;
  return std::nullopt;
}

Expected Predict(const ReferenceLines& lines, LocaleSymbols symbols) {
  Expected expected;
  const auto store = [&expected](int pair, int column, double value) {
    const Assessment assessment = pair <= kScaleCount ? Assessment::SE : Assessment::FE;
    const int scale = pair <= kScaleCount ? pair : pair - kScaleCount;
    expected.tables.Of(assessment)[scale][column] = value;
  };
  std::size_t next = 0;
  int pair = 1;
  do {
    const std::string meanText = lines.Line(next++);
    const std::string deviationText = lines.Line(next++);
    const auto mean = ParseRealText(meanText, symbols);
    if (!mean) {
      expected.message = "\"" + meanText + "\" is an invalid float";
      return expected;
    }
    if (pair <= 2 * kScaleCount) {
      if (mean->overflow) {
        expected.message = kFloatingPointOverflow;
        return expected;
      }
      store(pair, kMeanColumn, mean->value);
    }
    const auto deviation = ParseRealText(deviationText, symbols);
    if (!deviation) {
      expected.message = "\"" + deviationText + "\" is an invalid float";
      return expected;
    }
    if (pair > 2 * kScaleCount) {
      expected.message = "Norm file has more than 24 lines";
      return expected;
    }
    if (deviation->overflow) {
      expected.message = kFloatingPointOverflow;
      return expected;
    }
    store(pair, kDeviationColumn, deviation->value);
    ++pair;
  } while (next < lines.Count());

  for (const Assessment assessment : kAssessments) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (auto fault = DeriveRow(expected.tables.Of(assessment)[scale])) {
        expected.message = std::move(fault);
        return expected;
      }
      ++expected.rowsShown;
    }
  }
  return expected;
}

void CheckLoad(const std::string& path, const ReferenceLines& lines, LocaleSymbols symbols) {
  ResetGlobals();
  NUMBERSYMBOLS = symbols;
  const Tables before = Sentinels();
  SENORM = before.se;
  FENORM = before.fe;
  RecordingWindow window;
  std::optional<std::string> message;
  try {
    LoadNormFile(path, window);
  } catch (const TiralError& error) {
    message = error.what();
  }
  Expected expected = Predict(lines, symbols);

  if (expected.message) {
    expected.message = UpToNul(*expected.message);
  }
  Require(message == expected.message, "the load ends as the lines say, with the right message");
  Require(SameTables(SENORM, expected.tables.se) && SameTables(FENORM, expected.tables.fe),
          "means and deviations stored, thresholds derived or untouched, as the lines say");
  Require(window.writes.size() == static_cast<std::size_t>(kNormColumnCount) *
                                      static_cast<std::size_t>(expected.rowsShown),
          "all seven cells of every derived row are written, nothing else");
  for (const auto& write : window.writes) {
    const bool se = write.grid == Grid::StringGridNSE;
    Require(se || write.grid == Grid::StringGridNFE, "only the norm grids are written");
    const NormRows& table = se ? SENORM : FENORM;
    Require(write.row >= 1 && write.row <= kScaleCount && write.column >= 1 &&
                write.column <= kNormColumnCount,
            "a norm cell lies in the rows and columns of the table");
    Require(write.text == FormatGeneral15(table[write.row][write.column], symbols.decimal),
            "a norm cell shows its table value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ReferenceLines lines(AsText(data, size));
  const std::string& path = WriteFuzzInput(data, size);
  for (const LocaleSymbols symbols : kSymbolSets) {
    CheckLoad(path, lines, symbols);
  }
  return 0;
}
