#include "reports/profile_heading.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/rater_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_report_layout.h"
#include "reports/report_page.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

// The line of page 1 that names where the answers come from.
constexpr double kSourcesHeight = 4.5;

// The notes of an incomplete profile start this far below the block above them; framed
// boldly, so they also stand out in grey.
constexpr double kSpaceAboveNotes = 4.0;
constexpr double kNotesPadding = 2.5;
constexpr double kNotesFrameLine = 0.8;
constexpr double kNotesTitleSpace = 1.0;

// The norm set's description lines page 1 quotes at most.
constexpr std::size_t kMostDescriptionLines = 6;

// Text across the notes' width, wrapped onto as many lines as it needs. Returns where it ends.
double WrappedText(ProfileCanvas& canvas, double y, const QString& text, const QFont& font) {
  const double width = kWidth - 2.0 * kNotesPadding;
  const double height = canvas.WrappedHeight(text, width, font);
  canvas.DrawText(Box(kLeft + kNotesPadding, y, width, height), text,
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
  return y + height;
}

// TIRAL's title and whom the profile is of.
QString ProfileTitleLine(const ProfileReport& report) {
  const std::string person = PersonNameOf(report.sources);
  return person.empty() ? kFullTitle : kFullTitle + u" \u2013 "_s + Text(person);
}

}  // namespace

double PaintProfileHeading(ProfileCanvas& canvas, const ProfileReport& report) {
  const double sources =
      PaintFirstPageTitles(canvas.Pdf(), report.heading, ProfileTitleLine(report),
                           Text(report.createdAt), !canvas.Measuring());
  // Which files it comes from, so that a stack of printed profiles can be told apart.
  canvas.DrawFitted(Box(kLeft - kCellPadding, sources, kWidth + 2.0 * kCellPadding, kSourcesHeight),
                    Text(SourcesLineOf(report)), Qt::AlignLeft | Qt::AlignTop, kBodyPoints);
  const double rule = sources + 5.5;
  canvas.Line(kLeft, rule, kRight, rule, kFrameColour, 0.4);
  return rule;
}

double PaintNormSetLines(ProfileCanvas& canvas, const ProfileReport& report, double top) {
  if (!report.standards) {
    return top;
  }
  const ReportStandards& standards = *report.standards;
  const QString line = Text(NormSetLineOf(standards));
  double y = top + kNoteSpace;
  const double height = canvas.WrappedHeight(line, kWidth, Font(kBodyPoints));
  canvas.DrawText(Box(kLeft, y, kWidth, height), line,
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
  y += height;
  // The set describes itself; a long description is cut short, so that page 1 keeps its blocks.
  const std::size_t shown = std::min(standards.description.size(), kMostDescriptionLines);
  for (std::size_t at = 0; at < shown; ++at) {
    QString text = Text(standards.description[at]).trimmed();
    if (const std::size_t more = standards.description.size() - shown;
        at + 1 == shown && more > 0) {
      text += u" (\u2026 und "_s + QString::number(more) +
              (more == 1 ? u" weitere Zeile)"_s : u" weitere Zeilen)"_s);
    }
    y = WrappedText(canvas, y, text, Font(kSmallPoints));
  }
  return y;
}

double PaintRatersLine(ProfileCanvas& canvas, const ProfileReport& report, double top) {
  if (!report.raters) {
    return top;
  }
  const double width = kWidth;
  const QString text = Text(PerspectivesLineOf(*report.raters));
  const double height = canvas.WrappedHeight(text, width, Font(kBodyPoints));
  canvas.DrawText(Box(kLeft, top + kNoteSpace, width, height), text,
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
  return top + kNoteSpace + height;
}

double PaintIncompleteness(ProfileCanvas& canvas, const ProfileReport& report, double top) {
  const std::vector<std::string> notes = IncompletenessNotesOf(report);
  if (notes.empty()) {
    return top;
  }
  const double boxTop = top + kSpaceAboveNotes;
  double y = boxTop + kNotesPadding;
  y = WrappedText(canvas, y, Text(kIncompleteTitle), Font(kComparisonPoints, true)) +
      kNotesTitleSpace;
  for (const std::string& note : notes) {
    y = WrappedText(canvas, y, Text(note), Font(kBodyPoints));
  }
  const double boxBottom = y + kNotesPadding;
  canvas.Frame(Box(kLeft, boxTop, kWidth, boxBottom - boxTop), Qt::black, kNotesFrameLine);
  return boxBottom;
}
