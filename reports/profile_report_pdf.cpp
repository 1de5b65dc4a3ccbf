#include "reports/profile_report_pdf.h"

#include <QPdfWriter>
#include <array>
#include <stdexcept>
#include <vector>

#include "model/profile_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_chart.h"
#include "reports/profile_comparison.h"
#include "reports/profile_heading.h"
#include "reports/profile_item_pages.h"
#include "reports/profile_scale_table.h"
#include "reports/report_page.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

// Page 1 is laid out from the top down: each block starts this far below the end of the one
// before it. A profile with many notes gets tighter spaces, the tightest only the longest
// notes, so that page 1 still holds it.
struct FirstPageSpaces {
  double aboveChart;
  double aboveScaleTable;
  double aboveComparison;
  double chartRow;  // the height of a scale's row in the chart
};
constexpr std::array kSpaces{FirstPageSpaces{7.0, 5.2, 7.0, 10.0},
                             FirstPageSpaces{3.0, 2.5, 5.0, 8.0},
                             FirstPageSpaces{2.0, 2.0, 3.0, 6.5}};

// The items start on the page after the first, as the comparison says.
static_assert(kFirstItemPage == 2);

// Returns where page 1's blocks end.
double PaintFirstPageBody(ProfileCanvas& canvas, const ProfileReport& report,
                          const FirstPageSpaces& spaces) {
  double y = PaintProfileHeading(canvas, report);
  y = PaintRatersLine(canvas, report, y);
  y = PaintIncompleteness(canvas, report, y);
  y = PaintProfileChart(canvas, report, y + spaces.aboveChart, spaces.chartRow);
  y = PaintScaleTable(canvas, report, y + spaces.aboveScaleTable);
  return PaintComparison(canvas, report, y + spaces.aboveComparison);
}

void PaintProfileReport(QPdfWriter& writer, const ProfileReport& report) {
  ProfileCanvas canvas(writer);
  ItemPages items(canvas, report);
  const std::vector<ItemPage>& itemPages = items.Pages();
  const int pageCount = 1 + static_cast<int>(itemPages.size());

  // Laid out without drawing, to learn the roomiest spaces that leave it on one page.
  canvas.SetMeasuring(true);
  const FirstPageSpaces* spaces = &kSpaces.back();
  for (const FirstPageSpaces& tried : kSpaces) {
    if (PaintFirstPageBody(canvas, report, tried) <= kContentBottom) {
      spaces = &tried;
      break;
    }
  }
  canvas.SetMeasuring(false);
  if (PaintFirstPageBody(canvas, report, *spaces) > kContentBottom) {
    throw std::logic_error("The first page of the report runs into its footer");
  }
  int pageNumber = 1;
  PaintPageFooter(canvas.Pdf(), pageNumber, pageCount);
  for (const ItemPage& page : itemPages) {
    canvas.Pdf().NewPage();
    ++pageNumber;
    PaintRunningHeader(canvas.Pdf(), kFullTitle, Text(report.createdAt));
    items.Paint(page, &page == &itemPages.front());
    PaintPageFooter(canvas.Pdf(), pageNumber, pageCount);
  }
}

}  // namespace

QByteArray RenderProfileReportPdf(const ProfileReport& report) {
  return RenderA4Pdf(u"Profil"_s,
                     [&report](QPdfWriter& writer) { PaintProfileReport(writer, report); });
}
