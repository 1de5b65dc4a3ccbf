/*
 * Paints the table of how reliable the scales are in this group, with the notes needed to read it.
 * The table has eight columns, and two more for agreement between raters when the report has
 * several. The helpers above the painting function turn the stored figures into text: the weak
 * items of a scale, the small numbers to warn of, and the reasons for dashes. The caution comes
 * before the table, since it bears on all that follows, and the explanations come after it.
 */
#include "reports/group_reliability.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/captions.h"
#include "model/scoring.h"
#include "reports/canvas_shorthands.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_pdf.h"
#include "reports/group_report_texts.h"
#include "reports/report_page.h"
#include "statistics/figure_statistics.h"

using namespace Qt::StringLiterals;

namespace {

// Both sets of widths add up to 174, so the table is equally wide with and without the ICC
// columns; the extra two take their room from the names and item lists.
constexpr std::array kReliabilityWidths{50.0, 10.0, 11.0, 12.0, 34.0, 11.0, 12.0, 34.0};
// With several raters, ICC(1) and ICC(1,k) of the FE scales after them.
constexpr std::array kRaterReliabilityWidths{40.0, 10.0, 10.0, 12.0, 27.0,
                                             10.0, 12.0, 27.0, 12.0, 14.0};
// A corrected item-total r below this marks an item that fits its scale poorly.
constexpr double kWeakItem = 0.30;

// SE and FE lie one after the other in a single list, while scales count from 1. With six scales,
// SE scale 1 is at 0 and FE scale 2 at 6 + 2 - 1 = 7. A place beyond the list throws.
const ScaleReliability& ReliabilityOf(const GroupReport& report, Assessment assessment, int scale) {
  return report.group.items.at(
      static_cast<std::size_t>((assessment == Assessment::SE ? 0 : kScaleCount) + scale - 1));
}

// Tells three cases apart: a dash when no item has an r, "keine" when some have one but none is
// weak, and otherwise the item numbers. An r of exactly 0.30 is not weak, and the value is
// compared unrounded, so 0.298 is listed.
QString WeakItems(const ScaleReliability& scale) {
  QStringList items;
  bool anyDefined = false;
  for (const ItemReliability& item : scale.itemFigures) {
    anyDefined = anyDefined || item.correctedItemTotal.has_value();
    if (item.correctedItemTotal && *item.correctedItemTotal < kWeakItem) {
      items << QString::number(item.item);
    }
  }
  if (!anyDefined) {
    return kDash;
  }
  return items.isEmpty() ? u"keine"_s : items.join(u", "_s);
}

// The figures a dash can stand for, in the order their places are named.
enum class Figure { AlphaSe, AlphaFe, Icc, IccAverage };
// An enumerator's value is also its index into the lists below, whose length comes from here. A
// new figure therefore has to be added in both places, in the same order.
constexpr std::array kFigures{Figure::AlphaSe, Figure::AlphaFe, Figure::Icc, Figure::IccAverage};

QString FigureName(Figure figure) {
  switch (figure) {
    case Figure::AlphaSe:
      return u"\u03b1 "_s + Text(AssessmentAbbreviation(Assessment::SE));
    case Figure::AlphaFe:
      return u"\u03b1 "_s + Text(AssessmentAbbreviation(Assessment::FE));
    case Figure::Icc:
      return u"ICC"_s;
    case Figure::IccAverage:
      return u"ICC(1,k)"_s;
  }
  // Reached only for a value outside the enumeration.
  return {};
}

// Why each dash of the table stands where a figure would: for each reason an alpha or an ICC is
// missing by, where (the scales of each figure); then the items' column where no item's r could
// be computed. Nothing when there is no dash.
QString UndefinedFigures(const GroupReport& report, const GroupTexts& texts) {
  struct Missing {
    QString reason;
    std::array<QStringList, kFigures.size()> scales;
  };
  // A list rather than a map, so that reasons are printed in the order they are first met.
  std::vector<Missing> missing;
  const auto add = [&missing](const Reason& why, Figure figure, const QString& scale) {
    const QString reason = Text(why.german);
    // Reasons are matched by their German text, so that scales sharing one are named in a single
    // sentence.
    auto known = std::find_if(missing.begin(), missing.end(),
                              [&reason](const Missing& entry) { return entry.reason == reason; });
    if (known == missing.end()) {
      // Inserting may move the entries, so the iterator is taken anew from the insertion.
      known = missing.insert(missing.end(), {reason, {}});
    }
    known->scales.at(static_cast<std::size_t>(figure)) << scale;
  };
  bool noItemTotal = false;
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ScaleReliability& reliability = ReliabilityOf(report, assessment, scale);
      if (reliability.alpha) {
        // Item figures are looked at only where alpha exists; where it does not, the note on alpha
        // already explains that row's gap.
        noItemTotal = noItemTotal || WeakItems(reliability) == kDash;
      } else {
        add(reliability.note, assessment == Assessment::SE ? Figure::AlphaSe : Figure::AlphaFe,
            texts.ScaleName(scale));
      }
    }
  }
  if (report.raters) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const RaterIcc& icc = ReliabilityOf(report, Assessment::FE, scale).icc;
      if (!icc.average) {
        // If ICC(1) is missing too, the entry goes under plain "ICC" and stands for both columns;
        // otherwise only ICC(1,k) is named.
        add(icc.note, icc.single ? Figure::IccAverage : Figure::Icc, texts.ScaleName(scale));
      }
    }
  }
  QStringList sentences;
  for (const Missing& entry : missing) {
    QStringList where;
    for (const Figure figure : kFigures) {
      const QStringList& scales = entry.scales.at(static_cast<std::size_t>(figure));
      if (!scales.isEmpty()) {
        where << FigureName(figure) + u": "_s +
                     (scales.size() == kScaleCount ? u"alle Skalen"_s : scales.join(u", "_s));
      }
    }
    QString reason = entry.reason;
    // The reason now opens a sentence, so its first letter is raised. It must have at least one
    // character.
    reason[0] = reason[0].toUpper();
    sentences << reason + u" ("_s + where.join(u"; "_s) + u")."_s;
  }
  if (noItemTotal) {
    sentences << u"Items r < "_s + texts.Number(kWeakItem, 2) +
                     u": keine Trennsch\u00e4rfe berechenbar, da die \u00fcbrigen Items der Skala "
                     u"ohne Streuung sind."_s;
  }
  return sentences.isEmpty() ? QString()
                             : u"\u2013: nicht berechenbar. "_s + sentences.join(u" "_s);
}

// With several raters, the fewest persons an ICC shown rests on; nothing where none is shown.
std::optional<std::uint64_t> FewestIccPersons(const GroupReport& report) {
  std::optional<std::uint64_t> fewest;
  if (report.raters) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const RaterIcc& icc = ReliabilityOf(report, Assessment::FE, scale).icc;
      if (icc.single) {
        // The first ICC found serves as its own starting value; starting from 0 would keep the
        // minimum at 0.
        fewest = std::min(fewest.value_or(icc.persons), icc.persons);
      }
    }
  }
  return fewest;
}

// The assessments whose alpha is printed from fewer than kSmallGroup answer sheets, with the
// fewest sheets a scale of each has: "\u03b1 SE aus 6, \u03b1 FE aus 14 Antwortb\u00f6gen"; empty
// when there are none.
QString SmallAlphaBasis(const GroupReport& report) {
  QStringList parts;
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    std::optional<std::uint64_t> fewest;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ScaleReliability& figures = ReliabilityOf(report, assessment, scale);
      // A scale without alpha prints no figure to warn about, so its count is passed over.
      if (figures.alpha) {
        fewest = std::min(fewest.value_or(figures.count), figures.count);
      }
    }
    // The smallest scale decides: with 6 sheets on one scale and 30 on the others, the assessment
    // is named with 6.
    if (fewest && *fewest < kSmallGroup) {
      parts << u"\u03b1 "_s + (assessment == Assessment::SE ? u"SE"_s : u"FE"_s) + u" aus "_s +
                   Count(*fewest);
    }
  }
  // The word for sheets closes the alpha parts before the ICC is added, because the ICC counts
  // persons instead.
  QString basis = parts.isEmpty() ? QString() : parts.join(u", "_s) + u" Antwortb\u00f6gen"_s;
  if (const std::optional<std::uint64_t> persons = FewestIccPersons(report);
      persons && *persons < kSmallGroup) {
    basis += (basis.isEmpty() ? u""_s : u", "_s) + u"ICC aus "_s + Persons(*persons);
  }
  return basis;
}

// What the ICC columns say, and the persons they rest on.
QString IccBasis(const GroupReport& report) {
  std::uint64_t fewest = 0;
  std::uint64_t most = 0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const RaterIcc& icc = ReliabilityOf(report, Assessment::FE, scale).icc;
    // Scale 1 sets the starting value. Scales whose ICC could not be computed count here as well,
    // unlike in FewestIccPersons.
    fewest = scale == 1 ? icc.persons : std::min(fewest, icc.persons);
    most = std::max(most, icc.persons);
  }
  // Equal numbers are given once; 8 and 12 become "8 bis" followed by the 12 persons, so the noun
  // appears only at the end.
  const QString persons =
      fewest == most ? Persons(most) : Count(fewest) + u" bis "_s + Persons(most);
  return u"ICC(1): wie zuverl\u00e4ssig die Summe einer Beurteilung ist; ICC(1,k): die des "
         u"Mittels aller anderen einer Person. Aus der Varianzanalyse der Summen der "
         u"Beurteilenden, je Skala von "_s +
         persons + u" mit mindestens zwei Beurteilenden."_s;
}

}  // namespace

double PaintReliability(GroupCanvas& canvas, const GroupReport& report, double top) {
  const GroupTexts texts(report);
  double y = canvas.SectionTitle(top, u"Zuverl\u00e4ssigkeit der Skalen in dieser Gruppe"_s);
  if (const QString basis = SmallAlphaBasis(report); !basis.isEmpty()) {
    y = canvas.Caution(y - 1.5, SmallGroupCaution(basis)) + 1.5;
  }
  y = canvas.Paragraph(y,
                       u"Cronbachs \u03b1 je Skala und Einsch\u00e4tzung; genannt sind die "
                       u"Items, deren korrigierte Trennsch\u00e4rfe (r mit der Summe der "
                       u"\u00fcbrigen Items der Skala) unter "_s +
                           texts.Number(kWeakItem, 2) + u" liegt."_s,
                       kSmallPoints) +
      1.5;
  const QString weak = u"Items r < "_s + texts.Number(kWeakItem, 2);
  // The two arrays differ in length and thus in type, so each is turned into a span before one is
  // chosen. The arrays are constants at file level, so the span stays valid.
  const std::span<const double> widths = report.raters
                                             ? std::span<const double>(kRaterReliabilityWidths)
                                             : std::span<const double>(kReliabilityWidths);
  QStringList captions{u"Skala"_s,        u"Items"_s, u"n SE"_s,      u"\u03b1 SE"_s,
                       weak + u" (SE)"_s, u"n FE"_s,  u"\u03b1 FE"_s, weak + u" (FE)"_s};
  // The captions must match the chosen widths in number: eight, or ten with several raters. The
  // rows below add their two cells under the same condition.
  if (report.raters) {
    captions << u"ICC(1)"_s << u"ICC(1,k)"_s;
  }
  y = canvas.HeaderRow(y, widths, captions);
  const double tableTop = y - kHeaderHeight;
  std::vector<QStringList> rows;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const ScaleReliability& se = ReliabilityOf(report, Assessment::SE, scale);
    const ScaleReliability& fe = ReliabilityOf(report, Assessment::FE, scale);
    // The number of items is taken from SE and stands for both assessments.
    rows.push_back({texts.ScaleName(scale), QString::number(se.items), Count(se.count),
                    texts.Figure(se.alpha), WeakItems(se), Count(fe.count), texts.Figure(fe.alpha),
                    WeakItems(fe)});
    if (report.raters) {
      rows.back() << texts.Figure(fe.icc.single) << texts.Figure(fe.icc.average);
    }
  }
  // Laid out only once all rows are complete, ICC cells included, because the layout supplies the
  // height they share.
  const TableRows layout = canvas.LayOutRows(widths, rows, kRowHeight);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    canvas.Row(y, widths, rows[row], row % 2 == 1, layout);
    y += layout.rowHeight;
  }
  canvas.Frame(tableTop, y);
  if (report.raters) {
    y = canvas.Paragraph(y + 1.0, u"FE: die Antworten jeder gez\u00e4hlten Beurteilung."_s,
                         kSmallPoints);
    y = canvas.Paragraph(y + 1.0, IccBasis(report), kSmallPoints);
  }
  if (report.group.incompleteSheets > 0) {
    y = canvas.Paragraph(y + 1.0,
                         u"Nur vollst\u00e4ndig beantwortete Einsch\u00e4tzungen: "_s +
                             Count(report.group.incompleteSheets) +
                             u" mit Items ohne Antwort sind nicht gez\u00e4hlt."_s,
                         kSmallPoints);
  }
  // Comes last, and only if the table has a dash to explain; otherwise y stays where the previous
  // note or the table ended.
  const QString undefined = UndefinedFigures(report, texts);
  return undefined.isEmpty() ? y : canvas.Paragraph(y + 1.0, undefined, kSmallPoints);
}
