#include "reports/group_report_pdf.h"

#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string_view>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/scoring.h"
#include "reports/pdf_canvas.h"
#include "reports/report_page.h"
#include "reports/text_conversion.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kPageCount = 3;

constexpr double kSmallestPoints = 6.0;
constexpr double kLineHeight = 4.6;
constexpr double kSectionSpace = 9.0;
constexpr double kSpaceBetweenSections = 8.0;
constexpr double kHeaderHeight = 6.0;
constexpr double kRowHeight = 6.0;

// The mean profile: a row per scale, SE above FE, each a mark with a bar of one SD either side.
constexpr double kNameWidth = 48.0;
constexpr double kProfileRowHeight = 11.0;
constexpr double kMarkSize = 2.6;
constexpr double kWhiskerLine = 0.5;

// The bands' table: name, assessment, five counts, then the stacked bar.
constexpr double kBandNameWidth = 48.0;
constexpr double kBandSheetWidth = 10.0;
constexpr double kBandCountWidth = 13.0;

// The differences' table.
constexpr std::array kDifferenceWidths{48.0, 15.0, 14.0, 16.0, 13.0, 17.0};

// Histograms: two side by side.
constexpr double kHistogramHeight = 52.0;
constexpr double kHistogramGap = 10.0;
constexpr double kHistogramWidth = (kWidth - kHistogramGap) / 2.0;

// The reliability table.
constexpr std::array kReliabilityWidths{42.0, 11.0, 13.0, 13.0, 34.0, 13.0, 13.0, 35.0};
// A corrected item-total r below this marks an item that fits its scale poorly.
constexpr double kWeakItem = 0.30;

const QColor kBarColour(0x8A, 0x9B, 0xC4);
// Bands 1..5 from light to dark, so they also differ in a grey print.
const std::array<QColor, kBandCount> kBandShades{QColor(0xF2, 0xF2, 0xF2), QColor(0xD0, 0xD0, 0xD0),
                                                 QColor(0xA8, 0xA8, 0xA8), QColor(0x78, 0x78, 0x78),
                                                 QColor(0x48, 0x48, 0x48)};

const QString kDash = QStringLiteral("\u2013");

QRectF Box(double x, double y, double width, double height) {
  return PdfCanvas::Box(x, y, width, height);
}

QFont Font(double points, bool bold = false) {
  return PdfCanvas::Font(points, bold);
}

QString Text(std::string_view text) {
  return ToQString(text);
}

QString Count(std::uint64_t count) {
  return QString::number(count);
}

QString Persons(std::uint64_t count) {
  return Count(count) + (count == 1 ? u" Person"_s : u" Personen"_s);
}

// A score with its place in the scale's sums: at most 44, so four digits are enough.
double ScaleTop(int scale) {
  return 4.0 * static_cast<double>(ScaleItems(scale).size());
}

double ScaleBottom(int scale) {
  return static_cast<double>(ScaleItems(scale).size());
}

class GroupPainter {
 public:
  GroupPainter(QPdfWriter& writer, const GroupReport& report)
      : canvas_(writer), report_(report), figures_(report.group.figures) {}

  void Paint() {
    double y = PaintFirstHeader();
    y = PaintBasis(y + 3.0);
    y = PaintMeanProfile(y + kSpaceBetweenSections);
    Finish(y);
    NextPage();
    y = PaintBands(kTop + 10.0);
    y = PaintDifferences(y + kSpaceBetweenSections);
    Finish(y);
    NextPage();
    y = PaintAgreement(kTop + 10.0);
    y = PaintReliability(y + kSpaceBetweenSections);
    Finish(y);
  }

 private:
  bool HasNorms() const { return report_.normFile.has_value(); }

  QString Number(double value, int decimals) const {
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(u'-')) {
      // A figure rounded to zero has no sign.
      const bool zero = std::abs(value) < 0.5 * std::pow(10.0, -decimals);
      text = zero ? text.mid(1) : kMinus + text.mid(1);
    }
    return text.replace(u'.', QChar::fromLatin1(report_.decimalSymbol));
  }

  QString Figure(const std::optional<double>& value, int decimals = 2) const {
    return value ? Number(*value, decimals) : kDash;
  }

  QString ScaleName(int scale) const {
    const std::string& name = report_.scaleNames[scale];
    return name.empty() ? u"Skala "_s + QString::number(scale) : Text(name);
  }

  void DrawText(const QRectF& box, const QString& text, int flags, const QFont& font) {
    canvas_.Text(box, text, flags, font);
  }

  void Cell(const QRectF& box, const QString& text, int flags = Qt::AlignCenter,
            bool bold = false) {
    canvas_.FittedText(box, kCellPadding, text, flags | Qt::AlignVCenter, Font(kBodyPoints, bold),
                       kSmallestPoints);
  }

  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width) {
    canvas_.Line(x1, y1, x2, y2, colour, width);
  }

  double SectionTitle(double y, const QString& title) {
    DrawText(Box(kLeft, y, kWidth, 7.0), title, Qt::AlignLeft | Qt::AlignTop,
             Font(kSectionPoints, true));
    return y + kSectionSpace;
  }

  // Text across the page, wrapped; returns where it ends.
  double Paragraph(double y, const QString& text, double points = kBodyPoints) {
    const QFont font = Font(points);
    const double height = canvas_.WrappedHeight(text, kWidth, font);
    DrawText(Box(kLeft, y, kWidth, height), text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             font);
    return y + height;
  }

  // A label and its value on one line; returns where the next line starts.
  double LabelLine(double y, const QString& label, const QString& value) {
    constexpr double kLabelWidth = 44.0;
    DrawText(Box(kLeft, y, kLabelWidth, kLineHeight), label, Qt::AlignLeft | Qt::AlignTop,
             Font(kBodyPoints, true));
    const QFont font = Font(kBodyPoints);
    const double height = canvas_.WrappedHeight(value, kWidth - kLabelWidth, font);
    DrawText(Box(kLeft + kLabelWidth, y, kWidth - kLabelWidth, height), value,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
    return y + std::max(kLineHeight, height + 0.6);
  }

  // A table's header row; returns where its rows start.
  double HeaderRow(double y, std::span<const double> widths, const QStringList& captions) {
    canvas_.Fill(Box(kLeft, y, kWidth, kHeaderHeight), kHeaderColour);
    double x = kLeft;
    for (std::size_t column = 0; column < widths.size(); ++column) {
      Cell(Box(x, y, widths[column], kHeaderHeight), captions[static_cast<int>(column)],
           column == 0 ? Qt::AlignLeft : Qt::AlignCenter, true);
      x += widths[column];
    }
    return y + kHeaderHeight;
  }

  void Row(double y, std::span<const double> widths, const QStringList& cells, bool stripe) {
    if (stripe) {
      canvas_.Fill(Box(kLeft, y, kWidth, kRowHeight), kStripeColour);
    }
    double x = kLeft;
    for (std::size_t column = 0; column < widths.size(); ++column) {
      Cell(Box(x, y, widths[column], kRowHeight), cells[static_cast<int>(column)],
           column == 0 ? Qt::AlignLeft : Qt::AlignCenter);
      x += widths[column];
    }
  }

  void Frame(double top, double bottom) {
    canvas_.Frame(Box(kLeft, top, kWidth, bottom - top), kFrameColour, kFrameLine);
  }

  double PaintFirstHeader() {
    DrawText(Box(kLeft, kTop, kWidth, 10.0), kApplicationTitle, Qt::AlignLeft | Qt::AlignTop,
             Font(20.0, true));
    DrawText(Box(kLeft, kTop, kWidth, 6.0), u"Erstellt: "_s + Text(report_.createdAt),
             Qt::AlignRight | Qt::AlignTop, Font(kBodyPoints));
    DrawText(Box(kLeft, kTop + 10.0, kWidth, 6.0), kFullTitle + u" \u2013 Gruppenbericht"_s,
             Qt::AlignLeft | Qt::AlignTop, Font(11.0));
    const double rule = kTop + 17.0;
    Line(kLeft, rule, kRight, rule, kFrameColour, 0.4);
    return rule;
  }

  void Finish(double y) {
    if (y > kContentBottom) {
      throw std::logic_error("A page of the group report runs into its footer");
    }
    PaintPageFooter(canvas_, page_, kPageCount);
  }

  void NextPage() {
    canvas_.NewPage();
    ++page_;
    PaintRunningHeader(canvas_, kFullTitle + u" \u2013 Gruppenbericht"_s, Text(report_.createdAt));
  }

  // What the report comes from and whom it counts.
  double PaintBasis(double y) {
    const GatheredGroup& group = report_.group;
    y = LabelLine(y, u"Eingaben"_s, Text(JoinedInputs()));
    y = LabelLine(y, u"Normtabelle"_s,
                  HasNorms() ? Text(*report_.normFile) : u"ohne Normtabelle"_s);
    y = LabelLine(y, u"Ausgewertet"_s,
                  Persons(group.scored) +
                      (report_.raters ? u" (Fremdeinsch\u00e4tzung: Mittel aller gez\u00e4hlten "
                                        u"Beurteilenden)"_s
                                      : QString()));
    QString leftOut = Persons(group.leftOut);
    for (const LeftOutReason& reason : group.reasons) {
      leftOut += u"; "_s + Count(reason.count) + u" \u00d7 "_s + Text(reason.reason) +
                 u" (zuerst: "_s + Text(reason.firstSource) + u")"_s;
    }
    y = LabelLine(y, u"Ausgelassen"_s, leftOut);
    if (group.unreadRatings > 0) {
      y = LabelLine(y, u"Nicht lesbar"_s,
                    Count(group.unreadRatings) + u" Einsch\u00e4tzungen, nicht gez\u00e4hlt"_s);
    }
    if (report_.proratedUpTo) {
      y = LabelLine(y, u"Hochgerechnet"_s,
                    Persons(figures_.proratedProfiles.value_or(0)) +
                        u" mit hochgerechneten Skalen. "_s +
                        Text(ProratingRuleText(*report_.proratedUpTo)));
    }
    if (group.withoutAllSums > 0) {
      y = LabelLine(y, u"Ohne alle Summen"_s,
                    Persons(group.withoutAllSums) +
                        u" mit einer Skala ohne Summe (zu viele Items ohne Antwort): ohne r, "
                        u"die Skala nicht mitgez\u00e4hlt"_s);
    }
    const std::uint64_t withoutR = group.scored - figures_.correlation.count - group.withoutAllSums;
    if (withoutR > 0) {
      y = LabelLine(
          y, u"r nicht berechenbar"_s,
          Persons(withoutR) + u" (die sechs Summen einer Einsch\u00e4tzung sind gleich)"_s);
    }
    return y;
  }

  std::string JoinedInputs() const {
    std::string text;
    for (const std::string& input : report_.inputs) {
      text += (text.empty() ? "" : "; ") + input;
    }
    return text;
  }

  // Where a scale sum lies across the chart: by the bands when there are norms (each band a
  // column of the same width, the sum placed between its thresholds), else by the scale's range.
  double SumX(const NormRows& norms, int scale, double sum, double left, double width) const {
    if (!HasNorms()) {
      const double share = (sum - ScaleBottom(scale)) / (ScaleTop(scale) - ScaleBottom(scale));
      return left + std::clamp(share, 0.0, 1.0) * width;
    }
    return left + BandPosition(norms[scale], sum) * width / kBandCount;
  }

  // The sum's place in band columns 0..5: the band's column plus how far the sum lies between
  // the thresholds around it; the outer bands reach as far beyond their threshold as the band
  // next to them is wide.
  static double BandPosition(const NormRow& row, double sum) {
    std::array<double, kBandCount + 1> edges{};
    for (int band = 1; band < kBandCount; ++band) {
      edges[static_cast<std::size_t>(band)] = row[band];
    }
    edges[0] = row[1] - (row[2] - row[1]);
    edges[kBandCount] = row[kBandCount - 1] + (row[kBandCount - 1] - row[kBandCount - 2]);
    if (sum <= edges[0]) {
      return 0.0;
    }
    for (std::size_t band = 0; band < kBandCount; ++band) {
      if (sum < edges[band + 1]) {
        const double span = edges[band + 1] - edges[band];
        return static_cast<double>(band) + (span > 0.0 ? (sum - edges[band]) / span : 0.5);
      }
    }
    return kBandCount;
  }

  double PaintMeanProfile(double top) {
    double y = SectionTitle(top, u"Mittleres Profil der Gruppe"_s);
    const double chartLeft = kLeft + kNameWidth;
    const double chartWidth = kWidth - kNameWidth;
    const double chartTop = y;
    canvas_.Fill(Box(kLeft, y, kWidth, kHeaderHeight), kHeaderColour);
    Cell(Box(kLeft, y, kNameWidth, kHeaderHeight), u"Skala"_s, Qt::AlignLeft, true);
    if (HasNorms()) {
      for (int band = 1; band <= kBandCount; ++band) {
        Cell(Box(chartLeft + (band - 1) * chartWidth / kBandCount, y, chartWidth / kBandCount,
                 kHeaderHeight),
             u"Band "_s + QString::number(band), Qt::AlignCenter, true);
      }
    } else {
      Cell(Box(chartLeft, y, chartWidth, kHeaderHeight),
           u"Summe, vom kleinsten bis zum gr\u00f6\u00dften m\u00f6glichen Wert der Skala"_s,
           Qt::AlignCenter, true);
    }
    y += kHeaderHeight;
    const double rowsTop = y;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double rowTop = rowsTop + (scale - 1) * kProfileRowHeight;
      if (scale % 2 == 0) {
        canvas_.Fill(Box(kLeft, rowTop, kWidth, kProfileRowHeight), kStripeColour);
      }
      Cell(Box(kLeft, rowTop, kNameWidth, kProfileRowHeight), ScaleName(scale), Qt::AlignLeft);
      if (!HasNorms()) {
        DrawText(Box(chartLeft + 0.8, rowTop, 20.0, 3.0), Number(ScaleBottom(scale), 0),
                 Qt::AlignLeft | Qt::AlignTop, Font(kSmallestPoints));
        DrawText(Box(chartLeft + chartWidth - 20.8, rowTop, 20.0, 3.0), Number(ScaleTop(scale), 0),
                 Qt::AlignRight | Qt::AlignTop, Font(kSmallestPoints));
      }
      DrawMeanMark(scale, Assessment::SE, rowTop + kProfileRowHeight * 0.36, chartLeft, chartWidth);
      DrawMeanMark(scale, Assessment::FE, rowTop + kProfileRowHeight * 0.72, chartLeft, chartWidth);
      if (scale > 1) {
        Line(kLeft, rowTop, kRight, rowTop, kGridColour, kThinLine);
      }
    }
    const double bottom = rowsTop + kScaleCount * kProfileRowHeight;
    if (HasNorms()) {
      for (int band = 1; band < kBandCount; ++band) {
        const double x = chartLeft + band * chartWidth / kBandCount;
        Line(x, chartTop, x, bottom, kGridColour, kThinLine);
      }
    }
    Line(chartLeft, chartTop, chartLeft, bottom, kFrameColour, kFrameLine);
    Frame(chartTop, bottom);
    y = bottom + 1.5;
    y = Legend(y);
    y = Paragraph(
        y + 1.0,
        HasNorms() ? u"Die Lage in einem Band zeigt, wo die Summe zwischen seinen Grenzen liegt; "
                     u"die \u00e4u\u00dferen B\u00e4nder reichen so weit \u00fcber ihre Grenze "
                     u"hinaus, wie das Band daneben breit ist."_s
                   : u"Ohne Normtabelle: jede Zeile reicht vom kleinsten bis zum gr\u00f6\u00dften "
                     u"m\u00f6glichen Wert der Skala."_s,
        kSmallPoints);
    return PaintMeanTable(y + 3.0);
  }

  void DrawMeanMark(int scale, Assessment assessment, double y, double left, double width) {
    const FigureStatistics& sums = figures_.SumsOf(assessment)[scale];
    if (!sums.mean) {
      return;
    }
    const bool self = assessment == Assessment::SE;
    const NormRows& norms = self ? report_.norms.se : report_.norms.fe;
    const QColor colour = self ? kSEColour : kFEColour;
    const double centre = SumX(norms, scale, *sums.mean, left, width);
    if (sums.deviation) {
      const double from = SumX(norms, scale, *sums.mean - *sums.deviation, left, width);
      const double to = SumX(norms, scale, *sums.mean + *sums.deviation, left, width);
      Line(from, y, to, y, colour, kWhiskerLine);
      Line(from, y - 1.0, from, y + 1.0, colour, kWhiskerLine);
      Line(to, y - 1.0, to, y + 1.0, colour, kWhiskerLine);
    }
    DrawMeanShape(centre, y, assessment);
  }

  // SE's filled circle or FE's hollow square.
  void DrawMeanShape(double x, double y, Assessment assessment) {
    const bool self = assessment == Assessment::SE;
    const QColor& colour = self ? kSEColour : kFEColour;
    QPainter& painter = canvas_.Painter();
    const double half = PdfCanvas::Dots(kMarkSize) / 2.0;
    const QPointF point = PdfCanvas::Point(x, y);
    const QRectF mark(point.x() - half, point.y() - half, 2.0 * half, 2.0 * half);
    painter.setPen(QPen(colour, PdfCanvas::Dots(0.35)));
    painter.setBrush(self ? colour : QColor(Qt::white));
    if (self) {
      painter.drawEllipse(mark);
    } else {
      painter.drawRect(mark);
    }
    painter.setBrush(Qt::NoBrush);
  }

  double Legend(double y) {
    double x = kLeft;
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      const bool self = assessment == Assessment::SE;
      Line(x, y + 2.0, x + 8.0, y + 2.0, self ? kSEColour : kFEColour, kWhiskerLine);
      DrawMeanShape(x + 4.0, y + 2.0, assessment);
      const QString caption = Text(AssessmentName(assessment)) + (self ? u" (SE)"_s : u" (FE)"_s) +
                              u": Mittelwert \u00b1 1 SD"_s;
      DrawText(Box(x + 10.0, y, 76.0, 4.0), caption, Qt::AlignLeft | Qt::AlignVCenter,
               Font(kSmallPoints));
      x += 87.0;
    }
    return y + 4.0;
  }

  // The means and deviations the chart shows, as numbers.
  double PaintMeanTable(double y) {
    constexpr std::array kWidths{44.0, 16.0, 28.0, 28.0, 16.0, 21.0, 21.0};
    y = HeaderRow(y, kWidths,
                  {u"Skala"_s, u"n SE"_s, u"SE Mittel (SD)"_s, u"FE Mittel (SD)"_s, u"n FE"_s,
                   u"SE Median"_s, u"FE Median"_s});
    const double top = y - kHeaderHeight;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const FigureStatistics& se = figures_.seSums[scale];
      const FigureStatistics& fe = figures_.feSums[scale];
      Row(y, kWidths,
          {ScaleName(scale), Count(se.count), MeanAndDeviation(se), MeanAndDeviation(fe),
           Count(fe.count), Figure(se.median), Figure(fe.median)},
          scale % 2 == 0);
      y += kRowHeight;
    }
    Frame(top, y);
    return y;
  }

  QString MeanAndDeviation(const FigureStatistics& figure) const {
    return Figure(figure.mean) + u" ("_s + Figure(figure.deviation) + u")"_s;
  }

  double PaintBands(double top) {
    double y = SectionTitle(top, u"Verteilung auf die B\u00e4nder"_s);
    if (!HasNorms()) {
      return Paragraph(y, u"Ohne Normtabelle gibt es keine B\u00e4nder."_s);
    }
    y = Paragraph(y,
                  u"Personen je Band 1 bis 5, f\u00fcr jede Skala in der Selbst- (SE) und der "
                  u"Fremdeinsch\u00e4tzung (FE)."_s,
                  kSmallPoints) +
        1.5;
    std::vector<double> widths{kBandNameWidth, kBandSheetWidth};
    QStringList captions{u"Skala"_s, QString()};
    for (int band = 1; band <= kBandCount; ++band) {
      widths.push_back(kBandCountWidth);
      captions << QString::number(band);
    }
    const double barLeft =
        kLeft + kBandNameWidth + kBandSheetWidth + kBandCount * kBandCountWidth + 3.0;
    const double barWidth = kRight - barLeft - 2.0;
    widths.push_back(kRight - barLeft + 3.0);
    captions << u"Anteil je Band (1 hell \u2026 5 dunkel)"_s;
    y = HeaderRow(y, widths, captions);
    const double tableTop = y - kHeaderHeight;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const bool stripe = scale % 2 == 0;
      for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
        const BandCounts& counts = figures_.BandsOf(assessment)[scale];
        QStringList cells{assessment == Assessment::SE ? ScaleName(scale) : QString(),
                          assessment == Assessment::SE ? u"SE"_s : u"FE"_s};
        std::uint64_t total = 0;
        for (int band = 1; band <= kBandCount; ++band) {
          cells << Count(counts[band]);
          total += counts[band];
        }
        cells << QString();
        Row(y, widths, cells, stripe);
        double x = barLeft;
        for (int band = 1; band <= kBandCount && total > 0; ++band) {
          const double share =
              static_cast<double>(counts[band]) / static_cast<double>(total) * barWidth;
          canvas_.Fill(Box(x, y + 1.0, share, kRowHeight - 2.0),
                       kBandShades[static_cast<std::size_t>(band - 1)]);
          x += share;
        }
        canvas_.Frame(Box(barLeft, y + 1.0, barWidth, kRowHeight - 2.0), kFrameColour, kThinLine);
        y += kRowHeight;
      }
      Line(kLeft, y, kRight, y, kGridColour, kThinLine);
    }
    Frame(tableTop, y);
    y += 1.5;
    // The shades' key: band 1 lightest.
    double x = kLeft;
    for (int band = 1; band <= kBandCount; ++band) {
      canvas_.Fill(Box(x, y + 0.8, 5.0, 2.6), kBandShades[static_cast<std::size_t>(band - 1)]);
      canvas_.Frame(Box(x, y + 0.8, 5.0, 2.6), kFrameColour, kThinLine);
      DrawText(Box(x + 6.0, y, 20.0, 4.2), u"Band "_s + QString::number(band),
               Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
      x += 24.0;
    }
    y += 4.2;
    if (report_.raters) {
      y = Paragraph(y + 0.5,
                    u"FE: das Band des Mittels der Beurteilenden; die Normen beschreiben "
                    u"einzelne Einsch\u00e4tzungen."_s,
                    kSmallPoints);
    }
    return y;
  }

  double PaintDifferences(double top) {
    double y = SectionTitle(top, u"Selbstbild und Fremdbild"_s);
    y = Paragraph(y,
                  u"SE \u2212 FE je Skala: der Mittelwert der Differenzen der Summen mit seiner "
                  u"Standardabweichung, und wie viele sich h\u00f6her, gleich oder niedriger "
                  u"sehen als die anderen sie."_s,
                  kSmallPoints) +
        1.5;
    std::vector<double> widths(kDifferenceWidths.begin(), kDifferenceWidths.end());
    const double used = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double chartLeft = kLeft + used;
    const double chartWidth = kWidth - used;
    widths.push_back(chartWidth);
    y = HeaderRow(y, widths,
                  {u"Skala"_s, u"Mittel"_s, u"SD"_s, u"Selbst h\u00f6her"_s, u"gleich"_s,
                   u"Selbst niedriger"_s, QString()});
    const double tableTop = y - kHeaderHeight;
    // The chart's reach: the widest mean ± SD of all scales, at least 1.
    double reach = 1.0;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const FigureStatistics& difference = figures_.differences[scale].statistics;
      if (difference.mean) {
        reach = std::max(reach, std::abs(*difference.mean) + difference.deviation.value_or(0.0));
      }
    }
    reach = std::ceil(reach);
    const double inner = chartWidth - 6.0;
    const double zero = chartLeft + 3.0 + inner / 2.0;
    const auto xOf = [&](double value) { return zero + value / reach * inner / 2.0; };
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const DifferenceFigures& difference = figures_.differences[scale];
      Row(y, widths,
          {ScaleName(scale), Figure(difference.statistics.mean),
           Figure(difference.statistics.deviation), Count(difference.selfHigher),
           Count(difference.same), Count(difference.selfLower), QString()},
          scale % 2 == 0);
      if (difference.statistics.mean) {
        const double middle = y + kRowHeight / 2.0;
        const double mean = *difference.statistics.mean;
        const double deviation = difference.statistics.deviation.value_or(0.0);
        canvas_.Fill(Box(std::min(zero, xOf(mean)), middle - 1.3, std::abs(xOf(mean) - zero), 2.6),
                     kBarColour);
        if (deviation > 0.0) {
          Line(xOf(mean - deviation), middle, xOf(mean + deviation), middle, Qt::black,
               kWhiskerLine * 0.7);
        }
      }
      y += kRowHeight;
    }
    Line(zero, tableTop + kHeaderHeight, zero, y, kFrameColour, kFrameLine);
    DrawText(
        Box(chartLeft, tableTop, chartWidth, kHeaderHeight),
        kMinus + Number(reach, 0) + u"       SE \u2212 FE       "_s + u"+"_s + Number(reach, 0),
        Qt::AlignCenter, Font(kSmallPoints, true));
    Frame(tableTop, y);
    return Paragraph(
        y + 1.0,
        u"Balken: Mittelwert; Linie: \u00b1 eine Standardabweichung. Rechts von "
        u"der Null sehen sich die Personen im Mittel h\u00f6her als die anderen sie."_s,
        kSmallPoints);
  }

  double PaintAgreement(double top) {
    double y = SectionTitle(top, u"\u00dcbereinstimmung von Selbst- und Fremdbild"_s);
    const std::vector<std::uint64_t> rBins(figures_.correlationBins.begin(),
                                           figures_.correlationBins.end());
    const std::vector<std::uint64_t> agreementBins(figures_.agreementBins.begin(),
                                                   figures_.agreementBins.end());
    Histogram(kLeft, y, u"Korrelation r der Skalensummen"_s, rBins, -1.0, 1.0, 1,
              figures_.correlation);
    Histogram(kLeft + kHistogramWidth + kHistogramGap, y, u"Gleich beantwortete Items (%)"_s,
              agreementBins, 0.0, 100.0, 0, figures_.agreement);
    return y + kHistogramHeight + 16.0;
  }

  // Bars of the counts in equal bins from `low` to `high`, each count above its bar, the
  // median a dashed line; n, mean and median written under it.
  void Histogram(double left, double top, const QString& title,
                 const std::vector<std::uint64_t>& bins, double low, double high, int decimals,
                 const FigureStatistics& statistics) {
    DrawText(Box(left, top, kHistogramWidth, 5.0), title, Qt::AlignLeft | Qt::AlignTop,
             Font(kBodyPoints, true));
    const double keyTop = top + 5.0;
    const double plotTop = top + 10.0;
    const double plotHeight = kHistogramHeight - 15.0;
    // The tallest bar leaves room for its count.
    const double barReach = plotHeight - 9.0;
    const double plotBottom = plotTop + plotHeight;
    const std::uint64_t most = std::max<std::uint64_t>(1, *std::ranges::max_element(bins));
    const double binWidth = kHistogramWidth / static_cast<double>(bins.size());
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
      const double x = left + static_cast<double>(bin) * binWidth;
      const double height = static_cast<double>(bins[bin]) / static_cast<double>(most) * barReach;
      if (bins[bin] > 0) {
        canvas_.Fill(Box(x + 0.3, plotBottom - height, binWidth - 0.6, height), kBarColour);
        BarCount(x, binWidth, plotBottom - height, Count(bins[bin]));
      }
    }
    Line(left, plotBottom, left + kHistogramWidth, plotBottom, kFrameColour, kFrameLine);
    // Ticks at the ends and in the middle.
    for (const double value : {low, (low + high) / 2.0, high}) {
      const double x = left + (value - low) / (high - low) * kHistogramWidth;
      Line(x, plotBottom, x, plotBottom + 1.0, kFrameColour, kThinLine);
      DrawText(Box(x - 10.0, plotBottom + 1.0, 20.0, 4.0), Number(value, decimals),
               Qt::AlignHCenter | Qt::AlignTop, Font(kSmallPoints));
    }
    if (statistics.median) {
      const double x = left + (*statistics.median - low) / (high - low) * kHistogramWidth;
      QPainter& painter = canvas_.Painter();
      QPen pen(Qt::black, PdfCanvas::Dots(0.4));
      pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      painter.drawLine(PdfCanvas::Point(x, plotTop), PdfCanvas::Point(x, plotBottom));
      // The key of the dashed line, under the title.
      painter.drawLine(PdfCanvas::Point(left, keyTop + 2.2),
                       PdfCanvas::Point(left + 5.0, keyTop + 2.2));
      DrawText(Box(left + 6.0, keyTop, 40.0, 4.4),
               u"Median "_s + Figure(statistics.median, decimals == 0 ? 1 : 2),
               Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints, true));
    }
    DrawText(Box(left, plotBottom + 5.5, kHistogramWidth, 4.0),
             u"n = "_s + Count(statistics.count) + u", Mittelwert "_s + Figure(statistics.mean) +
                 u", Median "_s + Figure(statistics.median) + u", SD "_s +
                 Figure(statistics.deviation),
             Qt::AlignLeft | Qt::AlignTop, Font(kSmallPoints));
  }

  // A bar's count above it: across when it fits the bar's width, else upright.
  void BarCount(double x, double width, double barTop, const QString& count) {
    const QFont font = Font(kSmallPoints);
    if (canvas_.TextWidth(count, font) <= width - 0.6) {
      DrawText(Box(x - 0.5, barTop - 4.0, width + 1.0, 4.0), count,
               Qt::AlignHCenter | Qt::AlignBottom, font);
      return;
    }
    QPainter& painter = canvas_.Painter();
    painter.save();
    painter.translate(PdfCanvas::Point(x + width / 2.0, barTop - 0.6));
    painter.rotate(-90.0);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double thickness = PdfCanvas::Dots(width);
    painter.drawText(QRectF(0.0, -thickness / 2.0, PdfCanvas::Dots(14.0), thickness),
                     Qt::AlignLeft | Qt::AlignVCenter, count);
    painter.restore();
  }

  double PaintReliability(double top) {
    double y = SectionTitle(top, u"Zuverl\u00e4ssigkeit der Skalen in dieser Gruppe"_s);
    y = Paragraph(y,
                  u"Cronbachs \u03b1 je Skala und Einsch\u00e4tzung; genannt sind die Items, "
                  u"deren korrigierte Trennsch\u00e4rfe (r mit der Summe der \u00fcbrigen Items "
                  u"der Skala) unter "_s +
                      Number(kWeakItem, 2) + u" liegt."_s,
                  kSmallPoints) +
        1.5;
    const QString weak = u"Items r < "_s + Number(kWeakItem, 2);
    y = HeaderRow(y, kReliabilityWidths,
                  {u"Skala"_s, u"Items"_s, u"n SE"_s, u"\u03b1 SE"_s, weak + u" (SE)"_s, u"n FE"_s,
                   u"\u03b1 FE"_s, weak + u" (FE)"_s});
    const double tableTop = y - kHeaderHeight;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ScaleReliability& se = ReliabilityOf(Assessment::SE, scale);
      const ScaleReliability& fe = ReliabilityOf(Assessment::FE, scale);
      Row(y, kReliabilityWidths,
          {ScaleName(scale), QString::number(se.items), Count(se.count), Figure(se.alpha),
           WeakItems(se), Count(fe.count), Figure(fe.alpha), WeakItems(fe)},
          scale % 2 == 0);
      y += kRowHeight;
    }
    Frame(tableTop, y);
    if (report_.raters) {
      y = Paragraph(y + 1.0, u"FE: die Antworten jeder gez\u00e4hlten Beurteilung."_s,
                    kSmallPoints);
    }
    if (report_.group.incompleteSheets > 0) {
      y = Paragraph(y + 1.0,
                    u"Nur vollst\u00e4ndig beantwortete Einsch\u00e4tzungen: "_s +
                        Count(report_.group.incompleteSheets) +
                        u" mit Items ohne Antwort sind nicht gez\u00e4hlt."_s,
                    kSmallPoints);
    }
    return Paragraph(y + 1.0,
                     u"\u2013: nicht berechenbar (weniger als zwei Antwortb\u00f6gen, oder ein "
                     u"Item oder die Summe ohne Streuung); die Gr\u00fcnde nennt tiral-score "
                     u"--item-analysis."_s,
                     kSmallPoints);
  }

  const ScaleReliability& ReliabilityOf(Assessment assessment, int scale) const {
    return report_.group.items.at(
        static_cast<std::size_t>((assessment == Assessment::SE ? 0 : kScaleCount) + scale - 1));
  }

  static QString WeakItems(const ScaleReliability& scale) {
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

  PdfCanvas canvas_;
  const GroupReport& report_;
  const GroupFigures& figures_;
  int page_ = 1;
};

}  // namespace

QByteArray RenderGroupReportPdf(const GroupReport& report) {
  return RenderA4Pdf(u"Gruppenbericht"_s,
                     [&report](QPdfWriter& writer) { GroupPainter(writer, report).Paint(); });
}
