/*
 * Paints the top of the group report's first page: the titles with a rule, then a list of labelled
 * lines on what the figures rest on. Each line is painted by one helper that returns the start of
 * the next, so a long value pushes down what follows. Lines on unread ratings, prorating, missing
 * sums and missing correlations appear only when the report has something to say there.
 */
#include "reports/group_heading.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/profile_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_pdf.h"
#include "reports/group_report_texts.h"
#include "reports/report_page.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kLineHeight = 4.6;

// A label and its value on one line; returns where the next line starts.
double LabelLine(GroupCanvas& canvas, double y, const QString& label, const QString& value) {
  constexpr double kLabelWidth = 44.0;
  canvas.Text(Box(kLeft, y, kLabelWidth, kLineHeight), label, Qt::AlignLeft | Qt::AlignTop,
              Font(kBodyPoints, true));
  const QFont font = Font(kBodyPoints);
  // Measured with the same width and font as the text is then painted with, so the box fits the
  // wrapped value exactly.
  const double height = canvas.WrappedHeight(value, kWidth - kLabelWidth, font);
  canvas.Text(Box(kLeft + kLabelWidth, y, kWidth - kLabelWidth, height), value,
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
  // A short value still takes the full line height: 3.5 high gives 4.6, while 9.0 high gives 9.6.
  return y + std::max(kLineHeight, height + 0.6);
}

// Two inputs a and b become "a; b"; no inputs give an empty text.
std::string JoinedInputs(const GroupReport& report) {
  std::string text;
  for (const std::string& input : report.inputs) {
    text += (text.empty() ? "" : "; ") + input;
  }
  return text;
}

}  // namespace

double PaintGroupHeading(GroupCanvas& canvas, const GroupReport& report) {
  const double rule =
      PaintFirstPageTitles(canvas, report.heading, GroupReportTitle(), Text(report.createdAt)) +
      0.5;
  canvas.Line(kLeft, rule, kRight, rule, kFrameColour, 0.4);
  return rule;
}

double PaintGroupBasis(GroupCanvas& canvas, const GroupReport& report, double y) {
  const GatheredGroup& group = report.group;
  const GroupFigures& figures = group.figures;
  y = LabelLine(canvas, y, u"Eingaben"_s, Text(JoinedInputs(report)));
  y = LabelLine(canvas, y, u"Normtabelle"_s,
                report.normFile ? Text(*report.normFile) : u"ohne Normtabelle"_s);
  y = LabelLine(canvas, y, u"Ausgewertet"_s,
                Persons(group.scored) +
                    (report.raters ? u" (Fremdeinsch\u00e4tzung: Mittel aller gez\u00e4hlten "
                                     u"Beurteilenden)"_s
                                   : QString()));
  // Counted by reason, never by whom: who they were is the run's own to say.
  QString leftOut = Persons(group.leftOut);
  // Appends each reason to the total with its count in front, so the line reads as the number left
  // out, then "2 × reason" and so on.
  for (const LeftOutReason& reason : group.reasons) {
    leftOut += u"; "_s + Count(reason.count) + u" \u00d7 "_s + Text(reason.reason.german);
  }
  y = LabelLine(canvas, y, u"Ausgelassen"_s, leftOut);
  if (group.unreadRatings > 0) {
    y = LabelLine(canvas, y, u"Nicht lesbar"_s,
                  Count(group.unreadRatings) + u" Einsch\u00e4tzungen, nicht gez\u00e4hlt"_s);
  }
  if (report.proratedUpTo) {
    y = LabelLine(canvas, y, u"Hochgerechnet"_s,
                  Persons(figures.proratedProfiles.value_or(0)) +
                      u" mit hochgerechneten Skalen. "_s +
                      Text(ProratingRuleText(*report.proratedUpTo)));
  }
  if (group.withoutAllSums > 0) {
    y = LabelLine(canvas, y, u"Ohne alle Summen"_s,
                  Persons(group.withoutAllSums) +
                      u" mit einer Skala ohne Summe (zu viele Items ohne Antwort): ohne die beiden "
                      u"Korrelationen, "
                      u"die Skala nicht mitgez\u00e4hlt"_s);
  }
  // What remains after taking off the persons with a correlation and those already named for a
  // missing sum: 20 scored, 17 correlated and 2 without all sums leave 1. The subtraction is
  // unsigned and needs the two groups not to overlap.
  const std::uint64_t withoutR = group.scored - figures.correlation.count - group.withoutAllSums;
  if (withoutR > 0) {
    y = LabelLine(canvas, y, u"r nicht berechenbar"_s,
                  Persons(withoutR) + u" (die sechs Summen einer Einsch\u00e4tzung sind gleich)"_s);
  }
  // The same remainder for the correlation of the scale means, which keeps a count of its own.
  const std::uint64_t withoutMeansR =
      group.scored - figures.meansCorrelation.count - group.withoutAllSums;
  if (withoutMeansR > 0) {
    y = LabelLine(canvas, y, u"r der Skalenmittel"_s,
                  u"nicht berechenbar f\u00fcr "_s + Persons(withoutMeansR) +
                      u" (die sechs Skalenmittel einer Einsch\u00e4tzung sind gleich)"_s);
  }
  return y;
}
