/*
 * Gathers figures over a group of scored profiles and writes them as one table. Add feeds a
 * profile into the counters, and Text turns these into a header and one row per figure by way of
 * Row. Both walk the SE scales and then the FE scales with one running index, and this common
 * order is what ties sums_ and bands_ to the row names.
 */
#include "score/group_summary.h"

#include "model/number_text.h"
#include "score/group_norms.h"
#include "score/platform.h"
#include "score/result_rows.h"

namespace {

constexpr int kHighestPercent = 100;
constexpr std::size_t kFigureCount = std::size_t{2} * kScaleCount;

}  // namespace

GroupSummary::GroupSummary(char delimiter)
    : delimiter_(delimiter),
      sums_(kFigureCount, CountedFigure(kHighestScaleSum)),
      bands_(kFigureCount),
      agreement_(kHighestPercent) {}

void GroupSummary::Add(const ProfileScore& score) {
  std::size_t figure = 0;
  for (const auto& [sums, bands] :
       {std::pair{&score.seSums, &score.seBands}, std::pair{&score.feSums, &score.feBands}}) {
    // The index is not reset between the two passes: with six scales SE takes 0 to 5 and FE 6 to
    // 11, so FE scale 2 is at 7.
    for (int scale = 1; scale <= kScaleCount; ++scale, ++figure) {
      sums_[figure].Add((*sums)[scale]);
      ++bands_[figure][(*bands)[scale]];
    }
  }
  // A profile without a correlation is passed over here, so n in the r row can be lower than in
  // the other rows.
  if (score.correlation) {
    correlation_.Add(*score.correlation);
  }
  agreement_.Add(score.agreementPercent);
}

std::string GroupSummary::Text() {
  std::string text = "figure";
  for (const char* name : {"n", "mean", "sd", "median", "min", "max"}) {
    text += delimiter_;
    text += name;
  }
  for (int band = 1; band <= kBandCount; ++band) {
    text += delimiter_ + std::string("band_") + std::to_string(band);
  }
  text += kRowEnd;
  std::size_t figure = 0;
  for (const char* sheet : {"se", "fe"}) {
    for (int scale = 1; scale <= kScaleCount; ++scale, ++figure) {
      Row(text, std::string(sheet) + "_sum_" + std::to_string(scale), sums_[figure].Statistics(),
          &bands_[figure]);
    }
  }
  Row(text, "r", correlation_.Statistics(), nullptr);
  Row(text, "agreement_percent", agreement_.Statistics(), nullptr);
  return text;
}

void GroupSummary::Row(std::string& text, const std::string& figure,
                       const FigureStatistics& statistics, const BandCounts* bands) const {
  text += figure;
  text += delimiter_;
  text += std::to_string(statistics.count);
  ShortestRealBuffer buffer;
  for (const std::optional<double>& value :
       {statistics.mean, statistics.deviation, statistics.median, statistics.smallest,
        statistics.largest}) {
    text += delimiter_;
    if (value) {
      text += FormatShortestReal(*value, TableDecimalSymbol(delimiter_), buffer);
    }
  }
  for (int band = 1; band <= kBandCount; ++band) {
    text += delimiter_;
    // Without band counts the delimiters are still written, which keeps the row as wide as the
    // header.
    if (bands != nullptr) {
      text += std::to_string((*bands)[band]);
    }
  }
  text += kRowEnd;
}
