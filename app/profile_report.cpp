/*
 * Gathers a computed profile into one ProfileReport for printing. Sums, item values and norms are
 * read from the global tables, names, wordings and marks through cellText, so tables and grids
 * must hold the same finished profile, and NUMBERSYMBOLS its symbols, before BuildProfileReport
 * runs.
 */
#include "app/profile_report.h"

#include <utility>

#include "model/globals.h"
#include "model/number_text.h"

namespace {

// Looks from band 1 upwards and takes the first cell that holds the mark and nothing else.
int MarkedBand(const CellTextReader& cellText, Grid grid, int scale) {
  for (int band = 1; band <= kBandCount; ++band) {
    if (cellText(grid, band, scale) == std::string(1, kMark)) {
      return band;
    }
  }
  return 0;
}

// Column 0 holds the name; when it is empty, scale 3 is called "Skala 3".
std::string ScaleName(const CellTextReader& cellText, int scale) {
  std::string name = cellText(Grid::StringGridPSE, 0, scale);
  return name.empty() ? "Skala " + std::to_string(scale) : name;
}

}  // namespace

ProfileReport BuildProfileReport(const CellTextReader& cellText, std::string correlation,
                                 std::string agreement, std::string createdAt) {
  ProfileReport report;
  report.createdAt = std::move(createdAt);
  report.correlation = std::move(correlation);
  report.agreement = std::move(agreement);
  const char decimal = NUMBERSYMBOLS.decimal;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportScale& row = report.scales[scale];
    row.name = ScaleName(cellText, scale);
    row.seSum = SEPINT[scale];
    row.feSum = FEPINT[scale];
    row.seBand = MarkedBand(cellText, Grid::StringGridPSE, scale);
    row.feBand = MarkedBand(cellText, Grid::StringGridPFE, scale);
    row.seMean = FormatGeneral15(SENORM[scale][kMeanColumn], decimal);
    row.seDeviation = FormatGeneral15(SENORM[scale][kDeviationColumn], decimal);
    row.feMean = FormatGeneral15(FENORM[scale][kMeanColumn], decimal);
    row.feDeviation = FormatGeneral15(FENORM[scale][kDeviationColumn], decimal);
  }
  for (int item = 1; item <= kItemCount; ++item) {
    report.items[item] = {cellText(Grid::StringGridPSEFE, 1, item), SEINT[item], FEINT[item]};
  }
  return report;
}
