/*
 * Builds the summary of a scored group as one CSV string. SummaryTableText has a SummaryText
 * append the header and then one row per figure, and takes the finished string from it at the end.
 * Each row has the header's columns, the name, six statistics and kBandCount bands, so a value a
 * figure lacks becomes an empty cell. The figures arrive already computed; this code only decides
 * their order and form.
 */
#include "score/summary_table.h"

#include <optional>

#include "model/number_text.h"
#include "score/result_rows.h"
#include "system/platform.h"

namespace {

class SummaryText {
 public:
  explicit SummaryText(char delimiter) : delimiter_(delimiter) {}

  void Header() {
    text_ += "figure";
    for (const char* name : {"n", "mean", "sd", "median", "min", "max"}) {
      text_ += delimiter_;
      text_ += name;
    }
    for (int band = 1; band <= kBandCount; ++band) {
      text_ += delimiter_ + std::string("band_") + std::to_string(band);
    }
    text_ += kRowEnd;
  }

  // The name is appended unquoted, so it must not contain the delimiter. A null bands pointer
  // marks a figure without bands: its band cells stay empty, where a zero would claim that a band
  // was counted.
  void Row(const std::string& figure, const FigureStatistics& statistics, const BandCounts* bands) {
    text_ += figure;
    text_ += delimiter_;
    text_ += std::to_string(statistics.count);
    ShortestRealBuffer buffer;
    // This order must match the names in Header, as nothing else ties a value to its column.
    for (const std::optional<double>& value :
         {statistics.mean, statistics.deviation, statistics.median, statistics.smallest,
          statistics.largest}) {
      text_ += delimiter_;
      if (value) {
        text_ += FormatShortestReal(*value, TableDecimalSymbol(delimiter_), buffer);
      }
    }
    for (int band = 1; band <= kBandCount; ++band) {
      text_ += delimiter_;
      if (bands != nullptr) {
        text_ += std::to_string((*bands)[band]);
      }
    }
    text_ += kRowEnd;
  }

  // Moves the text out, so it comes last, after every row.
  std::string Take() { return std::move(text_); }

 private:
  char delimiter_;
  std::string text_;
};

}  // namespace

std::string SummaryTableText(const GroupFigures& figures, char delimiter) {
  SummaryText text(delimiter);
  text.Header();
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    const std::string sheet = assessment == Assessment::SE ? "se" : "fe";
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      text.Row(sheet + "_sum_" + std::to_string(scale), figures.SumsOf(assessment)[scale],
               &figures.BandsOf(assessment)[scale]);
    }
  }
  text.Row("r", figures.correlation, nullptr);
  text.Row(std::string(kMeansCorrelationName), figures.meansCorrelation, nullptr);
  text.Row("agreement_percent", figures.agreement, nullptr);
  // Only count is set, so the number lands in n and the other cells stay empty. A group with no
  // prorated profile still gets the row, with 0.
  if (figures.proratedProfiles) {
    FigureStatistics profiles;
    profiles.count = *figures.proratedProfiles;
    text.Row("prorated_profiles", profiles, nullptr);
  }
  if (figures.standardScores) {
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      const std::string sheet = assessment == Assessment::SE ? "se" : "fe";
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        text.Row(sheet + "_t_" + std::to_string(scale),
                 figures.standardScores->TOf(assessment)[scale], nullptr);
      }
    }
  }
  return text.Take();
}
