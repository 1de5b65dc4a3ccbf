/*
 * Paints the report's table of scales with its notes and returns where on the page they end. The
 * column groups decide the layout, and the header and each row walk through the same groups, so
 * captions, widths and cells have to stay in one order. Two layouts share this path, with
 * report_.raters choosing between them wherever they differ. Row heights come from one function
 * that both the rows and the frame use. The page layout runs the whole once measuring before it
 * draws, so the result must not depend on which it is.
 */
#include "reports/profile_scale_table.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/rater_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_report_layout.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// The table of the scales: name, then sum, band, mean and deviation for SE and for FE.
constexpr double kScaleNameWidth = 60.0;
// Summe, Band, Mittelwert, Std.-Abw., used once for SE and again for FE: 13 + 10 + 16 + 16 = 55 a
// group.
constexpr std::array kScaleColumnWidths{13.0, 10.0, 16.0, 16.0};
// The header has two such lines, the groups' captions over the columns', 12.0 in all.
constexpr double kTableHeaderHeight = 6.0;
constexpr double kScaleRowHeight = 7.0;
// A row with a note on a prorated or missing sum: the values on top, the notes under them.
constexpr double kNotedValuesHeight = 5.6;
// Leaves 9.0 - 5.6 = 3.4 for the notes under the values.
constexpr double kNotedScaleRowHeight = 9.0;
// With several raters: name, SE sum and band, the others' mean, band, range, the raters behind
// them and how much they agree, then each perspective's mean.
constexpr double kRaterScaleNameWidth = 43.0;
constexpr std::array kRaterSelfColumns{12.0, 10.0};
constexpr std::array kRaterOthersColumns{12.0, 10.0, 16.0, 7.0, 11.0};

// Band 0 stands for no band and gives an empty cell; 7 gives "7".
QString BandText(int band) {
  return band == 0 ? QString() : QString::number(band);
}

// A group of columns of the scales' table under a caption of its own.
struct ColumnGroup {
  QString caption;
  std::vector<TableColumn> columns;
};

// A scale's row holds its name on two lines with this much space above and below.
constexpr double kNameRowPadding = 0.7;

class ScaleTable {
 public:
  // The order of the members matters: ScaleNameWidth reads report_, and rowHeight_ is reckoned
  // from names_, so each must be initialised before its user. Names 6.0 high give max(7.0, 6.0 +
  // 1.4) = 7.4 a row.
  ScaleTable(ProfileCanvas& canvas, const ProfileReport& report)
      : canvas_(canvas),
        report_(report),
        names_(ScaleNameFont(canvas, report, ScaleNameWidth())),
        rowHeight_(std::max(kScaleRowHeight, names_.height + 2.0 * kNameRowPadding)) {}

  // Each row starts where the one before it ended, as their heights can differ. Returns the end of
  // the last note.
  double Paint(double top) {
    const double tableTop = canvas_.SectionTitle(top, u"Skalen"_s);
    const double rowsTop = tableTop + 2.0 * kTableHeaderHeight;
    const std::vector<ColumnGroup> groups = ScaleGroups();
    PaintScaleTableHeader(tableTop, groups);
    double y = rowsTop;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      PaintScaleRow(scale, y, groups);
      y += ScaleRowHeight(scale);
    }
    canvas_.Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    // Drawn after the rows, since the stripes of the even rows reach to the table's edges and
    // would cover part of the frame.
    canvas_.Frame(Box(kLeft, tableTop, kWidth, ScaleTableHeight()));
    const double noteEnd = canvas_.Note(
        tableTop + ScaleTableHeight() + kNoteSpace,
        report_.raters
            ? u"Mittel: Mittelwert der Summen der Beurteilenden, Band: das des Mittels; "
              u"Min.\u2013Max.: niedrigste und h\u00f6chste ihrer Summen."_s
            : u"Mittelwert und Std.-Abw.: die Norm, nach der das Band der Summe bestimmt "
              u"ist."_s);
    if (!report_.raters) {
      return noteEnd;
    }
    // The asterisk and the dash are explained only when the report flags that they occur.
    return canvas_.Notes(
        noteEnd,
        {u"n: Beurteilende mit einer Summe der Skala."_s +
             (report_.raters->starredMeans ? u" *: hochgerechnet oder aus hochgerechneten Summen."_s
                                           : QString()) +
             (report_.raters->dashedMeans
                  ? u" \u2013: zu wenige Beurteilende mit einer Summe, nicht gezeigt."_s
                  : QString()),
         Text(report_.raters->rwgNote)});
  }

 private:
  double ScaleNameWidth() const { return report_.raters ? kRaterScaleNameWidth : kScaleNameWidth; }

  // The columns both the header and the rows go by. Without raters, SE and FE get copies of the
  // same four columns; with them, the self and the others get their own, followed by the
  // perspectives.
  std::vector<ColumnGroup> ScaleGroups() const {
    const QString se = Text(kSelfAssessmentName) + u" (SE)"_s;
    if (!report_.raters) {
      const QStringList captions{u"Summe"_s, u"Band"_s, u"Mittelwert"_s, u"Std.-Abw."_s};
      std::vector<TableColumn> columns;
      for (std::size_t column = 0; column < kScaleColumnWidths.size(); ++column) {
        columns.emplace_back(captions[static_cast<int>(column)], kScaleColumnWidths[column]);
      }
      return {{se, columns}, {Text(kExternalAssessmentName) + u" (FE)"_s, columns}};
    }
    const ReportRaters& raters = *report_.raters;
    std::vector<ColumnGroup> groups{
        {u"Selbst (SE)"_s, {{u"Summe"_s, kRaterSelfColumns[0]}, {u"Band"_s, kRaterSelfColumns[1]}}},
        {u"Alle anderen (n = "_s + QString::number(raters.counted) + u")"_s,
         {{u"Mittel"_s, kRaterOthersColumns[0]},
          {u"Band"_s, kRaterOthersColumns[1]},
          {u"Min.\u2013Max."_s, kRaterOthersColumns[2]},
          {u"n"_s, kRaterOthersColumns[3]},
          {u"rwg"_s, kRaterOthersColumns[4]}}}};
    // Without perspectives the group is left out, which also keeps the divisor below from being
    // zero.
    if (!raters.perspectives.empty()) {
      // The perspectives share what the fixed columns leave, in equal parts. The standards table's
      // check puts kWidth at 174, so 174 - 43 - 22 - 56 = 53 remains, or 13.25 each for four; more
      // perspectives mean narrower columns.
      double rest = kWidth - kRaterScaleNameWidth;
      for (const ColumnGroup& group : groups) {
        for (const TableColumn& column : group.columns) {
          rest -= column.width;
        }
      }
      ColumnGroup perspectives{u"Mittel nach Perspektive"_s, {}};
      const double width = rest / static_cast<double>(raters.perspectives.size());
      for (const ReportPerspective& perspective : raters.perspectives) {
        perspectives.columns.emplace_back(
            Text(perspective.name) + u" ("_s + QString::number(perspective.raters) + u")"_s, width);
      }
      groups.push_back(perspectives);
    }
    return groups;
  }

  // The cells of a scale's row, group by group, and whether each is in bold (the bands: they
  // are what the chart shows).
  std::vector<std::pair<QString, bool>> ScaleCells(int scale) const {
    const ReportScale& row = report_.scales[scale];
    if (!report_.raters) {
      return {{Text(row.seSum), false},  {BandText(row.seBand), true},
              {Text(row.seMean), false}, {Text(row.seDeviation), false},
              {Text(row.feSum), false},  {BandText(row.feBand), true},
              {Text(row.feMean), false}, {Text(row.feDeviation), false}};
    }
    // The order is that of ScaleGroups. The others' band is read from row.feBand, the same field
    // the layout without raters uses for FE.
    const ReportRaterScale& others = report_.raters->scales[scale];
    std::vector<std::pair<QString, bool>> cells{
        {Text(row.seSum), false},         {BandText(row.seBand), true},
        {Text(others.othersMean), false}, {BandText(row.feBand), true},
        {Text(others.range), false},      {Text(others.othersRaters), false},
        {Text(others.rwg), false}};
    // One mean per perspective is expected, in the order of raters.perspectives: with too few,
    // cells.at in PaintScaleRow throws; surplus ones are not drawn.
    for (const std::string& mean : others.perspectiveMeans) {
      cells.emplace_back(Text(mean), false);
    }
    return cells;
  }

  // Under each group of a scale's row: why its sum is prorated or missing, if it is.
  QStringList ScaleNotes(int scale) const {
    const ReportScale& row = report_.scales[scale];
    if (report_.raters) {
      return {Text(row.seNote), Text(report_.raters->scales[scale].othersNote)};
    }
    return {Text(row.seNote), Text(row.feNote)};
  }

  bool HasScaleNote(int scale) const {
    const QStringList notes = ScaleNotes(scale);
    return std::any_of(notes.begin(), notes.end(),
                       [](const QString& note) { return !note.isEmpty(); });
  }

  // A noted row is 9.0 high unless the name needs more: a name that needs 9.4 makes it 9.4 with or
  // without a note.
  double ScaleRowHeight(int scale) const {
    return HasScaleNote(scale) ? std::max(kNotedScaleRowHeight, rowHeight_) : rowHeight_;
  }

  // Has to add up the same heights as the loop in Paint, or the frame would not end at the last
  // row.
  double ScaleTableHeight() const {
    double height = 2.0 * kTableHeaderHeight;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      height += ScaleRowHeight(scale);
    }
    return height;
  }

  void PaintScaleTableHeader(double tableTop, const std::vector<ColumnGroup>& groups) {
    const double tableBottom = tableTop + ScaleTableHeight();
    const double captionsTop = tableTop + kTableHeaderHeight;
    canvas_.Fill(Box(kLeft, tableTop, kWidth, 2.0 * kTableHeaderHeight), kHeaderColour);
    canvas_.DrawFitted(Box(kLeft, tableTop, ScaleNameWidth(), 2.0 * kTableHeaderHeight), u"Skala"_s,
                       Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    double groupLeft = kLeft + ScaleNameWidth();
    for (const ColumnGroup& group : groups) {
      double groupWidth = 0.0;
      for (const TableColumn& column : group.columns) {
        groupWidth += column.width;
      }
      canvas_.DrawFitted(Box(groupLeft, tableTop, groupWidth, kTableHeaderHeight), group.caption,
                         Qt::AlignCenter, kBodyPoints, true);
      double x = groupLeft;
      for (std::size_t column = 0; column < group.columns.size(); ++column) {
        canvas_.DrawFitted(Box(x, captionsTop, group.columns[column].width, kTableHeaderHeight),
                           group.columns[column].caption, Qt::AlignCenter, kSmallPoints);
        // The first column gets no line here, as the group's own frame line stands at the same x.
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

  void PaintScaleRow(int scale, double y, const std::vector<ColumnGroup>& groups) {
    const double height = ScaleRowHeight(scale);
    if (scale % 2 == 0) {
      canvas_.Fill(Box(kLeft, y, kWidth, height), kStripeColour);
    }
    if (scale > 1) {
      canvas_.Line(kLeft, y, kRight, y, kGridColour, kThinLine);
    }
    canvas_.DrawWrapped(Box(kLeft, y, ScaleNameWidth(), height), Text(report_.scales[scale].name),
                        Qt::AlignLeft | Qt::AlignVCenter, names_.font);
    const std::vector<std::pair<QString, bool>> cells = ScaleCells(scale);
    const QStringList notes = ScaleNotes(scale);
    // Without a note the values are centred in the full height, with one only in the upper 5.6.
    const double valuesHeight = HasScaleNote(scale) ? kNotedValuesHeight : height;
    double x = kLeft + ScaleNameWidth();
    // Runs on across the groups, because the cells are one flat list.
    std::size_t cell = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
      const double groupLeft = x;
      for (const TableColumn& column : groups[group].columns) {
        const auto& [text, bold] = cells.at(cell++);
        canvas_.DrawFitted(Box(x, y, column.width, valuesHeight), text, Qt::AlignCenter,
                           kBodyPoints, bold);
        x += column.width;
      }
      // There are two notes, but with perspectives three groups, so the third has none to draw.
      if (group < static_cast<std::size_t>(notes.size())) {
        // The note's box spans its whole group and starts 1.0 above the end of the values' box: in
        // a row of 9.0 it reaches from 4.6 to 8.0.
        canvas_.DrawFitted(
            Box(groupLeft, y + valuesHeight - 1.0, x - groupLeft, height - valuesHeight),
            notes[static_cast<qsizetype>(group)], Qt::AlignCenter, kSmallPoints);
      }
    }
  }

  ProfileCanvas& canvas_;
  const ProfileReport& report_;
  ColumnFont names_;
  double rowHeight_;
};

}  // namespace

double PaintScaleTable(ProfileCanvas& canvas, const ProfileReport& report, double top) {
  return ScaleTable(canvas, report).Paint(top);
}
