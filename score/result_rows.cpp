/*
 * Turns the scores of one profile into one row of a CSV table, and defines two helpers, for error
 * texts and for the decimal symbol, that the rows for several raters use too. A row runs from
 * Start, which empties the shared buffer row_, through fields that each put a delimiter before
 * themselves, to End, which adds the optional columns and the row end. The returned view looks
 * into row_ and lasts only until the next row is begun. Numbers skip the CSV quoting that names
 * and messages go through.
 */
#include "score/result_rows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "model/number_text.h"
#include "system/platform.h"
#include "tables/csv_field.h"

namespace {

// Everything between source and error.
constexpr int kFiguresCount = 4 * kScaleCount + 6;
// se_missing, fe_missing, prorated.
constexpr int kGapFiguresCount = 3;

// The text std::to_chars wrote at the start of the buffer.
template <std::size_t N>
std::string_view WrittenText(const std::array<char, N>& buffer, const char* end) {
  // The view refers to the caller's buffer and must not outlive it.
  return {buffer.data(), static_cast<std::size_t>(std::distance(buffer.data(), end))};
}

}  // namespace

std::string CorrelationErrors(std::string_view correlationError,
                              std::string_view meansCorrelationError) {
  std::string errors(correlationError);
  // The second message carries its column's name to tell the two apart: messages A and B give "A;
  // r_means: B", and B alone gives "r_means: B".
  if (!meansCorrelationError.empty()) {
    errors += errors.empty() ? "" : "; ";
    errors += std::string(kMeansCorrelationName) + ": " + std::string(meansCorrelationError);
  }
  return errors;
}

// With a semicolon as delimiter the table is meant for a spreadsheet set to a decimal comma.
char TableDecimalSymbol(char delimiter) {
  // The symbol thus never equals a comma, semicolon or tab delimiter, which lets Real write its
  // text unquoted.
  return delimiter == ';' ? ',' : '.';
}

std::string_view ResultRows::Header() {
  Start("source");
  for (const std::string_view sheet : {"se", "fe"}) {
    for (const std::string_view figure : {"sum", "band"}) {
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        Field(std::string(sheet) + "_" + std::string(figure) + "_" + std::to_string(scale));
      }
    }
  }
  for (const std::string_view name : {"r", "r_text"}) {
    Field(name);
  }
  Field(kMeansCorrelationName);
  Field(std::string(kMeansCorrelationName) + "_text");
  for (const std::string_view name : {"agreement_percent", "items_differing"}) {
    Field(name);
  }
  if (withGaps_) {
    for (const std::string_view name : {"se_missing", "fe_missing", "prorated"}) {
      Field(name);
    }
  }
  Field("error");
  // The flag makes End write the names of the standard scores; a null pointer alone would stand
  // for a row whose standard scores are empty.
  return End("norm_group", nullptr, true);
}

// This overload writes no se_missing, fe_missing or prorated, so its rows fit the header only when
// withGaps_ is false.
std::string_view ResultRows::Scored(std::string_view source, const ProfileScore& score,
                                    std::string_view normGroup, const StandardScores* standard) {
  Start(source);
  Sheet(score.seSums, score.seBands);
  Sheet(score.feSums, score.feBands);
  Correlation(score.correlation);
  Correlation(score.meansCorrelation);
  Integer(score.agreementPercent);
  Integer(score.itemsDiffering);
  Field(CorrelationErrors(score.correlationError, score.meansCorrelationError));
  return End(normGroup, standard);
}

// Writes the three gap columns without asking withGaps_, so its rows fit the header only when that
// flag is set.
std::string_view ResultRows::Scored(std::string_view source, const ProratedScore& score,
                                    std::string_view normGroup, const StandardScores* standard) {
  Start(source);
  ProratedSheetFigures(score.se);
  ProratedSheetFigures(score.fe);
  Correlation(score.correlation);
  Correlation(score.meansCorrelation);
  if (score.agreementPercent) {
    Integer(*score.agreementPercent);
    Integer(score.itemsDiffering);
  } else {
    // Without a percentage the count of differing items is left empty as well, hence two fields.
    EmptyFields(2);
  }
  Integer(score.se.unanswered);
  Integer(score.fe.unanswered);
  Field(ProratedScalesText(score));
  Field(score.problem);
  return End(normGroup, standard);
}

void ResultRows::ProratedSheetFigures(const ProratedSheet& sheet) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (sheet.hasSum[scale]) {
      // Prorated sums go through Real, as they need not be whole; bands stay integers.
      Real(sheet.sums[scale]);
    } else {
      EmptyFields(1);
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (sheet.hasSum[scale]) {
      Integer(sheet.bands[scale]);
    } else {
      EmptyFields(1);
    }
  }
}

// A correlation as a real and as the window writes it; both empty where it is undefined.
void ResultRows::Correlation(const std::optional<double>& correlation) {
  if (correlation) {
    Real(*correlation);
    Figure(FormatCorrelation(*correlation));
  } else {
    EmptyFields(2);
  }
}

void ResultRows::Real(double value) {
  ShortestRealBuffer buffer;
  Figure(FormatShortestReal(value, TableDecimalSymbol(delimiter_), buffer));
}

std::string_view ResultRows::Failed(std::string_view source, std::string_view error) {
  Start(source);
  // With six scales these are 24 sums and bands, then r, r_text, the two fields of r_means, the
  // percentage and the differing items: 30, or 33 with the gap columns.
  EmptyFields(kFiguresCount + (withGaps_ ? kGapFiguresCount : 0));
  Field(error);
  return End();
}

void ResultRows::Start(std::string_view source) {
  row_.clear();
  AppendCsvField(row_, source, delimiter_);
}

void ResultRows::Field(std::string_view text) {
  row_.push_back(delimiter_);
  AppendCsvField(row_, text, delimiter_);
}

void ResultRows::Sheet(const ScaleSums& sums, const ScaleBands& bands) {
  // Twelve figures into one piece and one append: appending them one by one costs more than
  // scoring the profile.
  constexpr std::size_t kFigureRoom = 12;  // a delimiter and any 32-bit integer
  // Six scales take 2 * 6 * 12 = 144 characters. The longest 32-bit integer, -2147483648, has 11
  // characters and its delimiter makes 12, so the figures cannot outgrow the room.
  std::array<char, std::size_t{2} * kScaleCount * kFigureRoom> text{};
  char* out = text.data();
  const auto put = [this, &out, &text](long value) {
    *out = delimiter_;
    out = std::to_chars(std::next(out), std::to_address(text.end()), value).ptr;
  };
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    put(sums[scale]);
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    put(bands[scale]);
  }
  // Only the part up to `out` is text; the rest of the buffer is still zero bytes.
  row_.append(text.data(), out);
}

// Figures hold only digits, a sign and a decimal symbol: never anything to quote.
void ResultRows::Figure(std::string_view text) {
  row_.push_back(delimiter_);
  row_.append(text);
}

void ResultRows::Integer(long value) {
  // A 64-bit integer takes at most 20 characters with its sign, so the conversion always fits.
  std::array<char, 24> buffer{};
  Figure(WrittenText(buffer, std::to_chars(buffer.begin(), buffer.end(), value).ptr));
}

void ResultRows::EmptyFields(int count) {
  row_.append(static_cast<std::size_t>(count), delimiter_);
}

// The norm group, when the table has its column, and the standard scores close every row.
std::string_view ResultRows::End(std::string_view normGroup, const StandardScores* standard,
                                 bool header) {
  if (normGroups_) {
    Field(normGroup);
  }
  if (standardScores_) {
    // The header is tested first because it, too, comes with a null `standard`.
    if (header) {
      standardFields_.Header(row_);
    } else if (standard != nullptr) {
      standardFields_.Scored(row_, *standard);
    } else {
      standardFields_.Empty(row_);
    }
  }
  row_.append(kRowEnd);
  return row_;
}
