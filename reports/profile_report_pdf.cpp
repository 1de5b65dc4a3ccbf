#include "reports/profile_report_pdf.h"

#include <QPdfWriter>
#include <array>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/profile_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_chart.h"
#include "reports/profile_comparison.h"
#include "reports/profile_heading.h"
#include "reports/profile_item_pages.h"
#include "reports/profile_scale_table.h"
#include "reports/profile_standards_table.h"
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

// Where a block that page 1 cannot hold starts on the next page, under its running header, as
// the items' table does.
constexpr double kContinuedTop = kTop + 9.0;

static_assert(kFirstItemPage == 2);

// The pages of the report for the footers, and where the items start, for the comparison to
// point to; nothing while it is only measured.
struct Pages {
  int count = 0;
  int firstItemPage = kFirstItemPage;
};

void StartPage(ProfileCanvas& canvas, const ProfileReport& report) {
  canvas.Pdf().NewPage();
  PaintRunningHeader(canvas.Pdf(), RunningTitle(report.heading, Text(PersonNameOf(report.sources))),
                     Text(report.createdAt));
}

// The blocks before the items from page 1's top down: its heading (with the norm set, the raters'
// line and what is incomplete), the chart, the scales' table, the standard scores' table where
// there are any, and the comparison. A block that would run into the footer goes to the top of
// the next page, so that none ever does. Returns the number
// of pages they take; draws them, with the footers of all but the last, when not measuring.
int PaintFirstPages(ProfileCanvas& canvas, const ProfileReport& report,
                    const FirstPageSpaces& spaces, const Pages& pages) {
  double y = PaintProfileHeading(canvas, report);
  y = PaintNormSetLines(canvas, report, y);
  y = PaintRatersLine(canvas, report, y);
  y = PaintIncompleteness(canvas, report, y);
  std::vector<std::pair<double, std::function<double(double)>>> blocks{
      {spaces.aboveChart,
       [&](double top) { return PaintProfileChart(canvas, report, top, spaces.chartRow); }},
      {spaces.aboveScaleTable, [&](double top) { return PaintScaleTable(canvas, report, top); }},
  };
  if (report.standards) {
    blocks.emplace_back(spaces.aboveScaleTable,
                        [&](double top) { return PaintStandardsTable(canvas, report, top); });
  }
  blocks.emplace_back(spaces.aboveComparison, [&](double top) {
    return PaintComparison(canvas, report, top, pages.firstItemPage);
  });
  const bool drawing = !canvas.Measuring();
  int page = 1;
  for (const auto& [space, paint] : blocks) {
    double top = y + space;
    canvas.SetMeasuring(true);
    const bool fits = paint(top) <= kContentBottom;
    canvas.SetMeasuring(!drawing);
    if (!fits) {
      if (drawing) {
        PaintPageFooter(canvas.Pdf(), page, pages.count);
        StartPage(canvas, report);
      }
      ++page;
      top = kContinuedTop;
    }
    y = paint(top);
    if (y > kContentBottom) {
      throw std::logic_error("A block of the report is taller than a page");
    }
  }
  return page;
}

void PaintProfileReport(QPdfWriter& writer, const ProfileReport& report) {
  ProfileCanvas canvas(writer);
  ItemPages items(canvas, report);
  const std::vector<ItemPage>& itemPages = items.Pages();

  // Laid out without drawing, to learn the roomiest spaces that leave it on one page; where
  // none do, the roomy ones over the pages it takes.
  canvas.SetMeasuring(true);
  const FirstPageSpaces* spaces = &kSpaces.front();
  int firstPages = 0;
  for (const FirstPageSpaces& tried : kSpaces) {
    firstPages = PaintFirstPages(canvas, report, tried, {});
    if (firstPages == 1) {
      spaces = &tried;
      break;
    }
  }
  if (firstPages > 1) {
    firstPages = PaintFirstPages(canvas, report, *spaces, {});
  }
  canvas.SetMeasuring(false);
  const Pages pages{.count = firstPages + static_cast<int>(itemPages.size()),
                    .firstItemPage = firstPages + 1};
  int pageNumber = PaintFirstPages(canvas, report, *spaces, pages);
  PaintPageFooter(canvas.Pdf(), pageNumber, pages.count);
  for (const ItemPage& page : itemPages) {
    StartPage(canvas, report);
    ++pageNumber;
    items.Paint(page, &page == &itemPages.front());
    PaintPageFooter(canvas.Pdf(), pageNumber, pages.count);
  }
}

}  // namespace

QByteArray RenderProfileReportPdf(const ProfileReport& report) {
  return RenderA4Pdf(u"Profil"_s,
                     [&report](QPdfWriter& writer) { PaintProfileReport(writer, report); });
}
