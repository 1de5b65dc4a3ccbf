#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/assessment.h"
#include "model/one_based_array.h"
#include "model/window_ops.h"

// One scale of the printed profile.
struct ReportScale {
  std::string name;
  std::int32_t seSum = 0;
  std::int32_t feSum = 0;
  // 1..5 as the profile grids mark it; 0 when the grid marks none.
  int seBand = 0;
  int feBand = 0;
  // Mean and standard deviation of the norm each sum was placed with, as the norm page shows them.
  std::string seMean;
  std::string seDeviation;
  std::string feMean;
  std::string feDeviation;
};

struct ReportItem {
  std::string wording;
  std::int32_t seValue = 0;
  std::int32_t feValue = 0;
};

// Everything the printed profile shows, taken from a computed profile.
struct ProfileReport {
  std::string createdAt;
  OneBasedArray<ReportScale, kScaleCount> scales;
  std::string correlation;
  std::string agreement;
  OneBasedArray<ReportItem, kItemCount> items;
};

// The text of a grid cell as the window shows it.
using CellTextReader = std::function<std::string(Grid grid, int column, int row)>;

// Sums, values and norms come from the tables; names, wordings and bands from the grids, and
// the correlation and agreement are the texts of the two result fields.
ProfileReport BuildProfileReport(const CellTextReader& cellText, std::string correlation,
                                 std::string agreement, std::string createdAt);
