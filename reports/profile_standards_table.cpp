/*
 * Paints the table of standard scores with two reading notes under it. The entry function checks
 * that the report has such scores before the class takes a reference to them. Groups fixes the
 * columns, and header and rows both walk through it, so its order has to match that of Cells. Rows
 * share one height, so a row's position follows from the scale's number alone. The end of the last
 * note is returned, which the page layout first asks for while only measuring.
 */
#include "reports/profile_standards_table.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/report_standards.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_report_layout.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// Name, then T-value, percentile rank and interval of SE and of FE, then the difference, the
// critical difference and the verdict.
constexpr double kNameWidth = 30.0;
constexpr std::array kStandingWidths{12.0, 14.0, 20.0};
constexpr std::array kDifferenceWidths{16.0, 15.0, 21.0};
// 30 + 2 * 46 + 52 = 174 has to be kWidth exactly. The comparison of doubles is exact because
// whole numbers this small add up without rounding; widths in tenths could fail it although they
// fit on paper.
static_assert(kNameWidth + 2.0 * (kStandingWidths[0] + kStandingWidths[1] + kStandingWidths[2]) +
                  kDifferenceWidths[0] + kDifferenceWidths[1] + kDifferenceWidths[2] ==
              kWidth);
// The groups' captions on one line, the columns' under them on two.
constexpr double kHeaderHeight = 6.0;
constexpr double kCaptionsHeight = 7.5;
// The least height of a row; names that need more make all rows grow.
constexpr double kRowHeight = 6.0;
constexpr double kNameRowPadding = 0.7;

struct ColumnGroup {
  QString caption;
  std::vector<TableColumn> columns;
};

class StandardsTable {
 public:
  // report.standards has to be set, as it is dereferenced here. names_ must be initialised before
  // rowHeight_, which is reckoned from it: names 5.0 high give max(6.0, 5.0 + 1.4) = 6.4.
  StandardsTable(ProfileCanvas& canvas, const ProfileReport& report)
      : canvas_(canvas),
        report_(report),
        standards_(*report.standards),
        names_(ScaleNameFont(canvas, report, kNameWidth)),
        rowHeight_(std::max(kRowHeight, names_.height + 2.0 * kNameRowPadding)) {}

  double Paint(double top) {
    const double tableTop = canvas_.SectionTitle(top, u"Normwerte"_s);
    const double rowsTop = tableTop + kHeaderHeight + kCaptionsHeight;
    const std::vector<ColumnGroup> groups = Groups();
    const double height = kHeaderHeight + kCaptionsHeight + kScaleCount * rowHeight_;
    PaintHeader(tableTop, height, groups);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      // Scales count from 1, so the first row starts at rowsTop and, with rows of 6.4, the third
      // 12.8 below it.
      PaintRow(scale, rowsTop + (scale - 1) * rowHeight_, groups);
    }
    canvas_.Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    // After the rows, whose stripes reach to the table's edges and would cover part of the frame.
    canvas_.Frame(Box(kLeft, tableTop, kWidth, height));
    // The second note is placed from where the first ends, since the number of lines depends on
    // the text.
    const double readingEnd =
        WrappedNote(tableTop + height + kNoteSpace, Text(StandardsReadingOf(standards_)));
    return WrappedNote(readingEnd + kNoteSpace, Text(MeaningfulReadingOf(standards_)));
  }

 private:
  // Small print across the page, on as many lines as it needs. Returns where it ends.
  double WrappedNote(double y, const QString& text) {
    const QFont small = Font(kSmallPoints);
    // Measured with the same font and width as it is drawn with; otherwise the box would not fit
    // the text and the returned end would be off.
    const double height = canvas_.WrappedHeight(text, kWidth, small);
    canvas_.DrawText(Box(kLeft, y, kWidth, height), text,
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, small);
    return y + height;
  }

  // The long captions break where a soft hyphen allows, as two lines of small print.
  std::vector<ColumnGroup> Groups() const {
    // SE and the others get the same three columns, so their cells come in the same order too.
    const auto standing = [](const QString& caption) {
      return ColumnGroup{caption,
                         {{u"T-Wert"_s, kStandingWidths[0]},
                          {u"Prozent\u00adrang"_s, kStandingWidths[1]},
                          {u"Konfidenz\u00adintervall"_s, kStandingWidths[2]}}};
    };
    // Only the caption changes with raters; the cells are read from the same fields either way.
    const QString others =
        report_.raters ? u"Alle anderen (n = "_s + QString::number(report_.raters->counted) + u")"_s
                       : Text(kExternalAssessmentName) + u" (FE)"_s;
    return {standing(Text(kSelfAssessmentName) + u" (SE)"_s),
            standing(others),
            {u"SE "_s + kMinus + u" FE"_s,
             {{u"Differenz"_s, kDifferenceWidths[0]},
              {u"kritische Differenz"_s, kDifferenceWidths[1]},
              {u"bedeutsam"_s, kDifferenceWidths[2]}}}};
  }

  void PaintHeader(double tableTop, double height, const std::vector<ColumnGroup>& groups) {
    const double tableBottom = tableTop + height;
    const double captionsTop = tableTop + kHeaderHeight;
    canvas_.Fill(Box(kLeft, tableTop, kWidth, kHeaderHeight + kCaptionsHeight), kHeaderColour);
    canvas_.DrawFitted(Box(kLeft, tableTop, kNameWidth, kHeaderHeight + kCaptionsHeight),
                       u"Skala"_s, Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    double groupLeft = kLeft + kNameWidth;
    for (const ColumnGroup& group : groups) {
      double groupWidth = 0.0;
      for (const TableColumn& column : group.columns) {
        groupWidth += column.width;
      }
      canvas_.DrawFitted(Box(groupLeft, tableTop, groupWidth, kHeaderHeight), group.caption,
                         Qt::AlignCenter, kBodyPoints, true);
      double x = groupLeft;
      for (std::size_t column = 0; column < group.columns.size(); ++column) {
        canvas_.DrawWrapped(Box(x, captionsTop, group.columns[column].width, kCaptionsHeight),
                            group.columns[column].caption, Qt::AlignCenter, Font(kSmallPoints));
        // At column 0 the group's own frame line is drawn instead.
        if (column > 0) {
          canvas_.Line(x, captionsTop, x, tableBottom, kGridColour, kThinLine);
        }
        x += group.columns[column].width;
      }
      canvas_.Line(groupLeft, tableTop, groupLeft, tableBottom, kFrameColour, kFrameLine);
      canvas_.Line(groupLeft, captionsTop, groupLeft + groupWidth, captionsTop, kGridColour,
                   kThinLine);
      groupLeft += groupWidth;
    }
  }

  // The cells of a scale's row, and whether each is in bold (a meaningful difference: it is
  // what the table is read for).
  std::vector<std::pair<QString, bool>> Cells(int scale) const {
    const ReportStandardScale& row = standards_.scales[scale];
    // The verdict is matched against the two texts for a meaningful difference; any other text
    // stays plain.
    const bool meaningful = row.verdict == kMeaningfullyHigher || row.verdict == kMeaningfullyLower;
    return {{Text(row.se.t), false},        {Text(row.se.pr), false},
            {Text(row.se.interval), false}, {Text(row.fe.t), false},
            {Text(row.fe.pr), false},       {Text(row.fe.interval), false},
            {Text(row.difference), false},  {Text(row.critical), false},
            {Text(row.verdict), meaningful}};
  }

  void PaintRow(int scale, double y, const std::vector<ColumnGroup>& groups) {
    // The stripe is filled before the line and the texts that lie on it.
    if (scale % 2 == 0) {
      canvas_.Fill(Box(kLeft, y, kWidth, rowHeight_), kStripeColour);
    }
    if (scale > 1) {
      canvas_.Line(kLeft, y, kRight, y, kGridColour, kThinLine);
    }
    canvas_.DrawWrapped(Box(kLeft, y, kNameWidth, rowHeight_), Text(report_.scales[scale].name),
                        Qt::AlignLeft | Qt::AlignVCenter, names_.font);
    const std::vector<std::pair<QString, bool>> cells = Cells(scale);
    double x = kLeft + kNameWidth;
    // Counts on through all groups: 3 + 3 + 3 columns take cells 0 to 8, and a column without a
    // cell would make at() throw.
    std::size_t cell = 0;
    for (const ColumnGroup& group : groups) {
      for (const TableColumn& column : group.columns) {
        const auto& [text, bold] = cells.at(cell++);
        canvas_.DrawFitted(Box(x, y, column.width, rowHeight_), text, Qt::AlignCenter, kBodyPoints,
                           bold);
        x += column.width;
      }
    }
  }

  ProfileCanvas& canvas_;
  const ProfileReport& report_;
  const ReportStandards& standards_;
  ColumnFont names_;
  double rowHeight_;
};

}  // namespace

double PaintStandardsTable(ProfileCanvas& canvas, const ProfileReport& report, double top) {
  // Guards the dereference in the constructor; handing top back leaves the caller's position
  // unchanged.
  if (!report.standards) {
    return top;
  }
  return StandardsTable(canvas, report).Paint(top);
}
