#include "model/profile.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "model/float_ops.h"
#include "model/globals.h"
#include "model/number_text.h"

namespace {

// The items that make up each scale; items 9 and 10 count in four scales.
constexpr std::array kScale1{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array kScale2{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr std::array kScale3{21, 22, 23, 24, 25, 26, 27, 28, 9, 10};
constexpr std::array kScale4{29, 30, 31, 32, 33, 34, 35, 36};
constexpr std::array kScale5{1, 2, 6, 7, 8, 9, 10, 12, 13, 14, 15};
constexpr std::array kScale6{3, 4, 5, 9, 10, 11, 17, 18};
constexpr OneBasedArray<std::span<const int>, kScaleCount> kScaleKey{
    {kScale1, kScale2, kScale3, kScale4, kScale5, kScale6}};

constexpr double kScaleCountReal = 6.0;
constexpr double kItemCountReal = 36.0;
constexpr double kPercent = 100.0;

int ItemTableColumn(Assessment assessment) {
  return assessment == Assessment::SE ? 2 : 3;
}

Grid ProfileGrid(Assessment assessment) {
  return assessment == Assessment::SE ? Grid::StringGridPSE : Grid::StringGridPFE;
}

void RefreshValuesFromMarks(Assessment assessment, WindowOps& window) {
  AnswerValues& values = ValuesOf(assessment);
  const AnswerMarks& marks = MarksOf(assessment);
  for (int item = 1; item <= kItemCount; ++item) {
    for (int k = 1; k <= kAnswerCount; ++k) {
      if (marks[item][k] == kMark) {
        values[item] = kAnswerCount + 1 - k;
        window.WriteCell(Grid::StringGridPSEFE, ItemTableColumn(assessment), item,
                         FormatInteger(values[item]));
      }
    }
  }
}

void SumScales(Assessment assessment) {
  ScaleSums& sums = SumsOf(assessment);
  const AnswerValues& values = ValuesOf(assessment);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    sums[scale] = 0;
    for (const int item : kScaleKey[scale]) {
      sums[scale] += values[item];
    }
  }
}

// The first band whose threshold lies strictly above the sum, else the top band.
int BandOf(std::int32_t sum, const OneBasedArray<double, kNormColumnCount>& norms) {
  for (int band = 1; band <= kBandCount; ++band) {
    if (CheckedLess(static_cast<double>(sum), norms[band])) {
      return band;
    }
  }
  return kBandCount;
}

void MarkBands(Assessment assessment, WindowOps& window) {
  const Grid grid = ProfileGrid(assessment);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int band = 1; band <= kBandCount; ++band) {
      window.WriteCell(grid, band, scale, std::string(1, kNoMark));
    }
    window.WriteCell(grid, BandOf(SumsOf(assessment)[scale], NormsOf(assessment)[scale]), scale,
                     std::string(1, kMark));
  }
}

void ScoreSheet(Assessment assessment, WindowOps& window) {
  RefreshValuesFromMarks(assessment, window);
  SumScales(assessment);
  MarkBands(assessment, window);
}

double MeanOf(const ScaleSums& sums) {
  std::int32_t total = 0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    total += sums[scale];
  }
  return total / kScaleCountReal;
}

// Sums in extended precision; the numerator and the SE sum of squares are rounded to double
// before the root and the division, which again run in extended precision.
double Correlation() {
  long double products = 0.0L;
  long double seSquares = 0.0L;
  long double feSquares = 0.0L;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const long double seDeviation = static_cast<long double>(SEPMITTEL) - SEPINT[scale];
    const long double feDeviation = static_cast<long double>(FEPMITTEL) - FEPINT[scale];
    products += seDeviation * feDeviation;
    seSquares += seDeviation * seDeviation;
    feSquares += feDeviation * feDeviation;
  }
  const auto numerator = static_cast<double>(products);
  const auto seSquaresRounded = static_cast<double>(seSquares);
  const long double root = std::sqrt(static_cast<long double>(seSquaresRounded) * feSquares);
  return static_cast<double>(CheckedDivide(numerator, root));
}

std::int32_t AgreementPercent() {
  int equal = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    if (SEINT[item] == FEINT[item]) {
      ++equal;
    }
  }
  return static_cast<std::int32_t>(std::nearbyint(equal / kItemCountReal * kPercent));
}

}  // namespace

void TabSheetProfilEnter(WindowOps& window) {
  ScoreSheet(Assessment::SE, window);
  ScoreSheet(Assessment::FE, window);
  SEPMITTEL = MeanOf(SEPINT);
  FEPMITTEL = MeanOf(FEPINT);
  CORR = Correlation();
  window.WriteField(ResultField::Korrelation, FormatCorrelation(CORR));
  UEBEREINSTIMMENDESEFE = AgreementPercent();
  window.WriteField(ResultField::UebereinstimmungSEFE, FormatInteger(UEBEREINSTIMMENDESEFE));
}
