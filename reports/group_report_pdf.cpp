/*
 * Draws the group report on a fixed three pages. Each Paint function gets the height at which to
 * begin and returns where it ended, and that places the next block. A page is closed by finish and
 * the next opened by nextPage, so the two must alternate, with a last finish at the end.
 */
#include "reports/group_report_pdf.h"

#include <QPdfWriter>
#include <stdexcept>

#include "reports/canvas_shorthands.h"
#include "reports/group_agreement_histograms.h"
#include "reports/group_bands.h"
#include "reports/group_canvas.h"
#include "reports/group_differences.h"
#include "reports/group_heading.h"
#include "reports/group_mean_profile.h"
#include "reports/group_reliability.h"
#include "reports/group_report_layout.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// Printed in the footer of page 1 before the later pages exist, so it must match the number of
// finish calls below.
constexpr int kPageCount = 3;

constexpr double kSpaceBetweenSections = 8.0;

void PaintGroupReport(QPdfWriter& writer, const GroupReport& report) {
  GroupCanvas canvas(writer);
  int page = 1;
  // The height is known only after drawing, so the check comes last; it throws before the footer
  // is printed.
  const auto finish = [&canvas, &page](double y) {
    if (y > kContentBottom) {
      throw std::logic_error("A page of the group report runs into its footer");
    }
    PaintPageFooter(canvas, page, kPageCount);
  };
  const auto nextPage = [&canvas, &page, &report] {
    canvas.NewPage();
    ++page;
    PaintRunningHeader(canvas, RunningTitle(report.heading, u"Gruppenbericht"_s),
                       Text(report.createdAt));
  };

  double y = PaintGroupHeading(canvas, report);
  y = PaintGroupBasis(canvas, report, y + 3.0);
  y = PaintMeanProfile(canvas, report, y + kSpaceBetweenSections);
  finish(y);
  nextPage();
  y = PaintBands(canvas, report, kTop + 10.0);
  y = PaintDifferences(canvas, report, y + kSpaceBetweenSections);
  // Page 2 must have room for this block below the other two.
  if (report.meaningfulAt) {
    y = PaintMeaningfulDifferences(canvas, report, y + kSpaceBetweenSections);
  }
  finish(y);
  nextPage();
  y = PaintAgreement(canvas, report, kTop + 10.0);
  y = PaintReliability(canvas, report, y + kSpaceBetweenSections);
  finish(y);
}

}  // namespace

QByteArray RenderGroupReportPdf(const GroupReport& report) {
  return RenderA4Pdf(u"Gruppenbericht"_s,
                     [&report](QPdfWriter& writer) { PaintGroupReport(writer, report); });
}
