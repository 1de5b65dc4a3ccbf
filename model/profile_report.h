#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/assessment.h"
#include "model/one_based_array.h"
#include "model/profile.h"
#include "model/scoring.h"
#include "model/window_ops.h"

// What the printed profile says, as plain data; how it looks is the painter's business.
//
// Page 1: the chart of the six scales across the bands, the table of the scales and the
// comparison of the two assessments. The items follow from kFirstItemPage on, as many pages as
// their wordings need.

inline constexpr int kFirstItemPage = 2;
inline constexpr std::string_view kItemTableTitle = "Items im Vergleich";

// One scale of the printed profile.
struct ReportScale {
  std::string name;
  std::int32_t seSum = 0;
  std::int32_t feSum = 0;
  // 1..5; 0 leaves the band unmarked.
  int seBand = 0;
  int feBand = 0;
  // Mean and standard deviation of the norm each sum was placed with, as the norm page shows
  // them.
  std::string seMean;
  std::string seDeviation;
  std::string feMean;
  std::string feDeviation;
};

struct ReportItem {
  std::string wording;
  std::int32_t seValue = 0;
  std::int32_t feValue = 0;

  // The same rule that tints the window's per-item table.
  ItemDifference Difference() const { return DifferenceOf(seValue, feValue); }
  // SE minus FE with its sign, a typographic minus for a negative one; empty for equal answers.
  std::string DifferenceText() const;
};

struct ProfileReport {
  std::string createdAt;
  OneBasedArray<ReportScale, kScaleCount> scales;
  // Exactly the texts of the two result fields.
  std::string correlation;
  std::string agreement;
  OneBasedArray<ReportItem, kItemCount> items;
};

// Figures from the computed profile; the scale names and the item wordings are the labels the
// window shows (a scale without a name is called "Skala n"). Norm values are written with the
// current decimal symbol.
ProfileReport BuildProfileReport(const ProfileResult& profile, const WindowOps& window,
                                 std::string createdAt);

// The sentence under the comparison: how many items differ and where they are marked.
std::string DifferenceSummaryOf(const ProfileReport& report);

// What the values in the item table stand for: "Werte: 4 = Trifft voll zu, ...".
std::string AnswerValueLegend();
