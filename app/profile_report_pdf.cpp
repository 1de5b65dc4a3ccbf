#include "app/profile_report_pdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <vector>

#include "app/application_setup.h"
#include "app/item_tints.h"
#include "app/profile_report.h"
#include "model/tiral_error.h"

using namespace Qt::StringLiterals;

namespace {

// Everything is laid out in millimetres on A4 and drawn at this resolution.
constexpr int kResolution = 600;
constexpr double kMillimetresPerInch = 25.4;

constexpr double kLeft = 18.0;
constexpr double kWidth = 174.0;
constexpr double kRight = kLeft + kWidth;
constexpr double kTop = 15.0;
constexpr double kContentBottom = 280.0;
constexpr double kFooterTop = 285.0;

constexpr double kBodyPoints = 9.0;
constexpr double kSmallPoints = 7.5;
constexpr double kSectionPoints = 13.0;
constexpr double kSmallestPoints = 6.5;
constexpr double kCellPadding = 1.5;
constexpr double kNoLigatureSpacing = 1.0 / 64.0;  // the smallest step of Qt's text layout

// The chart of the six scales across the five bands.
constexpr double kChartNameWidth = 64.0;
constexpr double kBandWidth = (kWidth - kChartNameWidth) / kBandCount;
constexpr double kChartHeaderHeight = 7.0;
constexpr double kChartRowHeight = 10.0;
// The FE square is hollow and larger, so an SE circle in the same band shows inside it.
constexpr double kCircleSize = 2.6;
constexpr double kSquareSize = 4.4;
constexpr double kProfileLineWidth = 0.45;

// The table of the scales: name, then sum, band, mean and deviation for SE and for FE.
constexpr double kScaleNameWidth = 50.0;
constexpr std::array kScaleColumnWidths{14.0, 12.0, 18.0, 18.0};
constexpr double kTableHeaderHeight = 6.0;
constexpr double kScaleRowHeight = 7.0;

// The table of the items: number, wording, SE, FE, difference.
constexpr std::array kItemColumnWidths{10.0, 122.0, 12.0, 12.0, 18.0};
constexpr double kItemHeaderHeight = 7.0;
constexpr double kItemRowHeight = 6.2;
constexpr double kItemTableTop = 44.0;

const QString kFontFamily = QStringLiteral("DejaVu Sans");
const QString kMinus = QStringLiteral("\u2212");

// Dark enough to tell apart from each other in grey: blue prints darker than the red.
const QColor kSEColour(0x1F, 0x3F, 0x8F);
const QColor kFEColour(0xC0, 0x39, 0x2B);
const QColor kFrameColour(0x60, 0x60, 0x60);
const QColor kGridColour(0xB8, 0xB8, 0xB8);
const QColor kStripeColour(0xF3, 0xF3, 0xF3);
const QColor kHeaderColour(0xE2, 0xE2, 0xE2);

double Dots(double millimetres) {
  return millimetres * kResolution / kMillimetresPerInch;
}

QRectF Box(double x, double y, double width, double height) {
  return {Dots(x), Dots(y), Dots(width), Dots(height)};
}

QPointF Point(double x, double y) {
  return {Dots(x), Dots(y)};
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QString SignedDifference(std::int32_t difference) {
  if (difference > 0) {
    return u'+' + QString::number(difference);
  }
  return difference < 0 ? kMinus + QString::number(-difference) : QString();
}

QFont Font(double points, bool bold = false) {
  QFont font(kFontFamily);
  font.setPointSizeF(points);
  font.setBold(bold);
  // Any letter spacing turns the ligatures off, so "ff" stays two letters when the text is
  // searched or copied from the document; this one is far below what the eye sees.
  font.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatureSpacing);
  return font;
}

enum class Mark { Circle, Square };

struct ItemPage {
  int firstItem;
  int lastItem;
};

class ReportPainter {
 public:
  ReportPainter(QPdfWriter& writer, const ProfileReport& report)
      : writer_(writer), report_(report) {}

  void Paint() {
    if (!painter_.begin(&writer_)) {
      throw TiralError("The PDF report could not be created");
    }
    painter_.setRenderHint(QPainter::Antialiasing);
    const std::vector<ItemPage> itemPages = PaginateItems();
    pageCount_ = 1 + static_cast<int>(itemPages.size());

    PaintFirstPageHeader();
    PaintChart(40.0);
    PaintScaleTable(137.0);
    PaintComparison(216.0, itemPages.empty() ? 0 : 2);
    PaintFooter();
    for (const ItemPage& page : itemPages) {
      writer_.newPage();
      ++pageNumber_;
      PaintRunningHeader();
      PaintItemPage(page, &page == &itemPages.front());
      PaintFooter();
    }
    painter_.end();
  }

 private:
  void DrawText(const QRectF& box, const QString& text, int flags, const QFont& font) {
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(box, flags, text);
  }

  // Shrinks the font until the text fits the cell, wrapped onto more lines where it may; what
  // does not fit even then is cut off with an ellipsis.
  void DrawFitted(const QRectF& cell, const QString& text, int flags, double points,
                  bool bold = false) {
    const QRectF inner = cell.adjusted(Dots(kCellPadding), 0, -Dots(kCellPadding), 0);
    // In half points, down to the smallest size.
    for (int halves = static_cast<int>(points * 2.0); halves >= kSmallestPoints * 2.0; --halves) {
      const QFont font = Font(halves / 2.0, bold);
      const QFontMetricsF metrics(font, &writer_);
      const QRectF needed = metrics.boundingRect(inner, flags | Qt::TextWordWrap, text);
      if (needed.width() <= inner.width() && needed.height() <= inner.height()) {
        DrawText(inner, text, flags | Qt::TextWordWrap, font);
        return;
      }
    }
    const QFont font = Font(kSmallestPoints, bold);
    const QFontMetricsF metrics(font, &writer_);
    DrawText(inner, metrics.elidedText(text, Qt::ElideRight, inner.width()), flags, font);
  }

  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width) {
    painter_.setPen(QPen(colour, Dots(width)));
    painter_.drawLine(Point(x1, y1), Point(x2, y2));
  }

  void Fill(const QRectF& box, const QColor& colour) { painter_.fillRect(box, colour); }

  void Frame(const QRectF& box) {
    painter_.setPen(QPen(kFrameColour, Dots(0.3)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box);
  }

  void SectionTitle(double y, const QString& title) {
    DrawText(Box(kLeft, y, kWidth, 7.0), title, Qt::AlignLeft | Qt::AlignTop,
             Font(kSectionPoints, true));
  }

  void PaintFirstPageHeader() {
    DrawText(Box(kLeft, kTop, kWidth, 10.0), kApplicationTitle, Qt::AlignLeft | Qt::AlignTop,
             Font(20.0, true));
    DrawText(Box(kLeft, kTop, kWidth, 6.0), u"Erstellt: "_s + Text(report_.createdAt),
             Qt::AlignRight | Qt::AlignTop, Font(kBodyPoints));
    DrawText(Box(kLeft, kTop + 10.0, kWidth, 6.0), kFullTitle, Qt::AlignLeft | Qt::AlignTop,
             Font(11.0));
    Line(kLeft, kTop + 18.0, kRight, kTop + 18.0, kFrameColour, 0.4);
  }

  void PaintRunningHeader() {
    DrawText(Box(kLeft, kTop, kWidth, 5.0), kFullTitle, Qt::AlignLeft | Qt::AlignTop,
             Font(kSmallPoints));
    DrawText(Box(kLeft, kTop, kWidth, 5.0), u"Erstellt: "_s + Text(report_.createdAt),
             Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
    Line(kLeft, kTop + 5.5, kRight, kTop + 5.5, kFrameColour, 0.3);
  }

  void PaintFooter() {
    Line(kLeft, kFooterTop - 1.5, kRight, kFooterTop - 1.5, kGridColour, 0.2);
    const QRectF box = Box(kLeft, kFooterTop, kWidth, 5.0);
    DrawText(box, kApplicationTitle, Qt::AlignLeft | Qt::AlignTop, Font(kSmallPoints));
    DrawText(box,
             u"Seite "_s + QString::number(pageNumber_) + u" von "_s + QString::number(pageCount_),
             Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
  }

  static QPointF MarkCentre(double chartTop, int scale, int band) {
    return Point(kLeft + kChartNameWidth + (band - 0.5) * kBandWidth,
                 chartTop + kChartHeaderHeight + (scale - 0.5) * kChartRowHeight);
  }

  void DrawMark(const QPointF& centre, Mark mark, const QColor& colour) {
    const double half = Dots(mark == Mark::Circle ? kCircleSize : kSquareSize) / 2.0;
    const QRectF box(centre.x() - half, centre.y() - half, 2.0 * half, 2.0 * half);
    painter_.setPen(QPen(colour, Dots(0.35)));
    if (mark == Mark::Circle) {
      painter_.setBrush(colour);
      painter_.drawEllipse(box);
    } else {
      painter_.setBrush(Qt::white);
      painter_.drawRect(box);
    }
    painter_.setBrush(Qt::NoBrush);
  }

  static QPen ProfilePen(const QColor& colour, Qt::PenStyle style) {
    QPen pen(colour, Dots(kProfileLineWidth), style);
    pen.setCapStyle(Qt::FlatCap);
    if (style == Qt::CustomDashLine) {
      pen.setDashPattern({4.0, 2.5});
    }
    return pen;
  }

  void DrawProfileLine(double chartTop, bool selfAssessment) {
    painter_.setPen(selfAssessment ? ProfilePen(kSEColour, Qt::SolidLine)
                                   : ProfilePen(kFEColour, Qt::CustomDashLine));
    for (int scale = 1; scale < kScaleCount; ++scale) {
      const ReportScale& from = report_.scales[scale];
      const ReportScale& to = report_.scales[scale + 1];
      const int fromBand = selfAssessment ? from.seBand : from.feBand;
      const int toBand = selfAssessment ? to.seBand : to.feBand;
      if (fromBand != 0 && toBand != 0) {
        painter_.drawLine(MarkCentre(chartTop, scale, fromBand),
                          MarkCentre(chartTop, scale + 1, toBand));
      }
    }
  }

  void PaintChart(double top) {
    SectionTitle(top, u"Profil"_s);
    const double chartTop = top + 9.0;
    const double bandsLeft = kLeft + kChartNameWidth;
    const double rowsTop = chartTop + kChartHeaderHeight;
    const double chartHeight = kChartHeaderHeight + kScaleCount * kChartRowHeight;

    Fill(Box(kLeft, chartTop, kWidth, kChartHeaderHeight), kHeaderColour);
    DrawFitted(Box(kLeft, chartTop, kChartNameWidth, kChartHeaderHeight), u"Skala"_s,
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    for (int band = 1; band <= kBandCount; ++band) {
      DrawText(Box(bandsLeft + (band - 1) * kBandWidth, chartTop, kBandWidth, kChartHeaderHeight),
               u"Band "_s + QString::number(band), Qt::AlignCenter, Font(kBodyPoints, true));
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double y = rowsTop + (scale - 1) * kChartRowHeight;
      if (scale % 2 == 0) {
        Fill(Box(kLeft, y, kWidth, kChartRowHeight), kStripeColour);
      }
      DrawFitted(Box(kLeft, y, kChartNameWidth, kChartRowHeight), Text(report_.scales[scale].name),
                 Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints);
      if (scale > 1) {
        Line(kLeft, y, kRight, y, kGridColour, 0.2);
      }
    }
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      Line(x, chartTop, x, chartTop + chartHeight, kGridColour, 0.2);
    }
    Line(bandsLeft, chartTop, bandsLeft, chartTop + chartHeight, kFrameColour, 0.3);
    Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, 0.3);
    Frame(Box(kLeft, chartTop, kWidth, chartHeight));

    DrawProfileLine(chartTop, false);
    DrawProfileLine(chartTop, true);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const int band = report_.scales[scale].feBand; band != 0) {
        DrawMark(MarkCentre(chartTop, scale, band), Mark::Square, kFEColour);
      }
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const int band = report_.scales[scale].seBand; band != 0) {
        DrawMark(MarkCentre(chartTop, scale, band), Mark::Circle, kSEColour);
      }
    }

    // The band limits: M and s are the mean and standard deviation of the norm.
    const double limitsTop = chartTop + chartHeight + 0.8;
    const QStringList limits{u"M "_s + kMinus + u" 2s"_s, u"M "_s + kMinus + u" s"_s, u"M"_s,
                             u"M + s"_s};
    DrawText(Box(kLeft, limitsTop, kChartNameWidth - 2.0, 4.0), u"Bandgrenzen:"_s,
             Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      DrawText(Box(x - kBandWidth / 2.0, limitsTop, kBandWidth, 4.0), limits[band - 1],
               Qt::AlignHCenter | Qt::AlignTop, Font(kSmallPoints));
    }
    DrawText(Box(kLeft, limitsTop + 4.0, kWidth, 4.0),
             u"M = Mittelwert, s = Standardabweichung der Norm der jeweiligen Einsch\u00e4tzung"_s,
             Qt::AlignLeft | Qt::AlignTop, Font(kSmallPoints));
    PaintLegend(limitsTop + 10.0);
  }

  void PaintLegendEntry(double x, double y, Mark mark, const QColor& colour, Qt::PenStyle style,
                        const QString& caption) {
    const double middle = y + 2.5;
    painter_.setPen(ProfilePen(colour, style));
    painter_.drawLine(Point(x, middle), Point(x + 14.0, middle));
    DrawMark(Point(x + 7.0, middle), mark, colour);
    DrawText(Box(x + 17.0, y, 60.0, 5.0), caption, Qt::AlignLeft | Qt::AlignVCenter,
             Font(kBodyPoints));
  }

  void PaintLegend(double y) {
    PaintLegendEntry(kLeft, y, Mark::Circle, kSEColour, Qt::SolidLine,
                     u"SE \u2013 Selbsteinsch\u00e4tzung"_s);
    PaintLegendEntry(kLeft + 80.0, y, Mark::Square, kFEColour, Qt::CustomDashLine,
                     u"FE \u2013 Fremdeinsch\u00e4tzung"_s);
  }

  void PaintScaleTable(double top) {
    SectionTitle(top, u"Skalen"_s);
    const double tableTop = top + 9.0;
    const double groupWidth = kScaleColumnWidths[0] + kScaleColumnWidths[1] +
                              kScaleColumnWidths[2] + kScaleColumnWidths[3];
    const double rowsTop = tableTop + 2.0 * kTableHeaderHeight;
    const double tableHeight = 2.0 * kTableHeaderHeight + kScaleCount * kScaleRowHeight;

    Fill(Box(kLeft, tableTop, kWidth, 2.0 * kTableHeaderHeight), kHeaderColour);
    DrawFitted(Box(kLeft, tableTop, kScaleNameWidth, 2.0 * kTableHeaderHeight), u"Skala"_s,
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    const QStringList groups{u"Selbsteinsch\u00e4tzung (SE)"_s, u"Fremdeinsch\u00e4tzung (FE)"_s};
    const QStringList captions{u"Summe"_s, u"Band"_s, u"Mittelwert"_s, u"Std.-Abw."_s};
    for (int group = 0; group < 2; ++group) {
      const double groupLeft = kLeft + kScaleNameWidth + group * groupWidth;
      DrawFitted(Box(groupLeft, tableTop, groupWidth, kTableHeaderHeight), groups[group],
                 Qt::AlignCenter, kBodyPoints, true);
      double x = groupLeft;
      for (std::size_t column = 0; column < kScaleColumnWidths.size(); ++column) {
        DrawFitted(
            Box(x, tableTop + kTableHeaderHeight, kScaleColumnWidths[column], kTableHeaderHeight),
            captions[static_cast<int>(column)], Qt::AlignCenter, kSmallPoints);
        if (column > 0) {
          Line(x, tableTop + kTableHeaderHeight, x, tableTop + tableHeight, kGridColour, 0.2);
        }
        x += kScaleColumnWidths[column];
      }
      Line(groupLeft, tableTop, groupLeft, tableTop + tableHeight, kFrameColour, 0.3);
      Line(groupLeft, tableTop + kTableHeaderHeight, groupLeft + groupWidth,
           tableTop + kTableHeaderHeight, kGridColour, 0.2);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ReportScale& row = report_.scales[scale];
      const double y = rowsTop + (scale - 1) * kScaleRowHeight;
      if (scale % 2 == 0) {
        Fill(Box(kLeft, y, kWidth, kScaleRowHeight), kStripeColour);
      }
      if (scale > 1) {
        Line(kLeft, y, kRight, y, kGridColour, 0.2);
      }
      DrawFitted(Box(kLeft, y, kScaleNameWidth, kScaleRowHeight), Text(row.name),
                 Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints);
      const std::array<QStringList, 2> cells{
          QStringList{QString::number(row.seSum), BandText(row.seBand), Text(row.seMean),
                      Text(row.seDeviation)},
          QStringList{QString::number(row.feSum), BandText(row.feBand), Text(row.feMean),
                      Text(row.feDeviation)}};
      for (int group = 0; group < 2; ++group) {
        double x = kLeft + kScaleNameWidth + group * groupWidth;
        for (std::size_t column = 0; column < kScaleColumnWidths.size(); ++column) {
          DrawFitted(Box(x, y, kScaleColumnWidths[column], kScaleRowHeight),
                     cells[static_cast<std::size_t>(group)][static_cast<int>(column)],
                     Qt::AlignCenter, kBodyPoints, column == 1);
          x += kScaleColumnWidths[column];
        }
      }
    }
    Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, 0.3);
    Frame(Box(kLeft, tableTop, kWidth, tableHeight));
    DrawText(Box(kLeft, tableTop + tableHeight + 0.8, kWidth, 4.0),
             u"Mittelwert und Std.-Abw.: die Norm, nach der das Band der Summe bestimmt ist."_s,
             Qt::AlignLeft | Qt::AlignTop, Font(kSmallPoints));
  }

  static QString BandText(int band) { return band == 0 ? QString() : QString::number(band); }

  void PaintComparison(double top, int itemPage) {
    SectionTitle(top, u"Vergleich"_s);
    const double labelWidth = 72.0;
    const QStringList labels{u"Korrelation:"_s, u"Uebereinstimmung SE FE in Prozent %:"_s};
    const QStringList values{Text(report_.correlation), Text(report_.agreement)};
    for (int line = 0; line < 2; ++line) {
      const double y = top + 9.0 + line * 6.0;
      DrawText(Box(kLeft, y, labelWidth, 6.0), labels[line], Qt::AlignLeft | Qt::AlignVCenter,
               Font(10.0));
      DrawText(Box(kLeft + labelWidth, y, 30.0, 6.0), values[line],
               Qt::AlignLeft | Qt::AlignVCenter, Font(10.0, true));
    }
    int differing = 0;
    int farApart = 0;
    for (int item = 1; item <= kItemCount; ++item) {
      const ItemDifference difference =
          DifferenceOf(report_.items[item].seValue, report_.items[item].feValue);
      differing += difference != ItemDifference::None ? 1 : 0;
      farApart += difference == ItemDifference::TwoOrMoreSteps ? 1 : 0;
    }
    QString summary = u"Unterschiedlich beantwortet: "_s + QString::number(differing) + u" von "_s +
                      QString::number(kItemCount) + u" Items"_s;
    if (differing > 0) {
      summary += farApart == 0
                     ? u", alle um eine Stufe"_s
                     : u", davon "_s + QString::number(farApart) + u" um zwei oder mehr Stufen"_s;
      summary += u"; markiert in der Tabelle \u201EItems im Vergleich\u201C ab Seite "_s +
                 QString::number(itemPage);
    }
    DrawText(Box(kLeft, top + 22.0, kWidth, 10.0), summary + u'.',
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
  }

  double ItemRowHeight(int item) {
    const QFontMetricsF metrics(Font(kBodyPoints), &writer_);
    const double width = Dots(kItemColumnWidths[1] - 2.0 * kCellPadding);
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, width, Dots(1000.0)), Qt::TextWordWrap,
                                               Text(report_.items[item].wording));
    const double textHeight = needed.height() * kMillimetresPerInch / kResolution;
    return std::max(kItemRowHeight, textHeight + 2.0);
  }

  std::vector<ItemPage> PaginateItems() {
    std::vector<ItemPage> pages;
    double y = kItemTableTop + kItemHeaderHeight;
    for (int item = 1; item <= kItemCount; ++item) {
      const double height = ItemRowHeight(item);
      rowHeights_[item] = height;
      if (pages.empty() || y + height > kContentBottom) {
        pages.push_back({item, item});
        y = kItemTableTop + kItemHeaderHeight;
      }
      pages.back().lastItem = item;
      y += height;
    }
    return pages;
  }

  void PaintItemLegend(double y) {
    const std::array<ItemDifference, 2> kinds{ItemDifference::OneStep,
                                              ItemDifference::TwoOrMoreSteps};
    const QStringList captions{u"1 Stufe Unterschied"_s, u"2 oder mehr Stufen (Werte fett)"_s};
    double x = kLeft;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
      const QRectF swatch = Box(x, y + 0.5, 6.0, 3.5);
      Fill(swatch, TintOf(kinds[kind]));
      Frame(swatch);
      DrawText(Box(x + 8.0, y, 50.0, 4.5), captions[static_cast<int>(kind)],
               Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
      x += 60.0;
    }
    DrawText(Box(x, y, kRight - x, 4.5), u"Differenz = SE "_s + kMinus + u" FE"_s,
             Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
    DrawText(Box(kLeft, y + 4.5, kWidth, 4.5),
             u"Werte: 4 = Trifft voll zu, 3 = Trifft zu, 2 = Trifft teilweise zu, "
             u"1 = Trifft nicht zu"_s,
             Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
  }

  void PaintItemPage(const ItemPage& page, bool first) {
    SectionTitle(kTop + 9.0,
                 first ? u"Items im Vergleich"_s : u"Items im Vergleich (Fortsetzung)"_s);
    PaintItemLegend(kTop + 17.5);

    const QStringList captions{u"Nr."_s, u"Item"_s, u"SE"_s, u"FE"_s, u"Differenz"_s};
    Fill(Box(kLeft, kItemTableTop, kWidth, kItemHeaderHeight), kHeaderColour);
    double x = kLeft;
    for (std::size_t column = 0; column < kItemColumnWidths.size(); ++column) {
      DrawFitted(
          Box(x, kItemTableTop, kItemColumnWidths[column], kItemHeaderHeight),
          captions[static_cast<int>(column)],
          static_cast<int>((column == 1 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter),
          kBodyPoints, true);
      x += kItemColumnWidths[column];
    }

    double y = kItemTableTop + kItemHeaderHeight;
    for (int item = page.firstItem; item <= page.lastItem; ++item) {
      PaintItemRow(item, y);
      y += rowHeights_[item];
    }
    const double tableHeight = y - kItemTableTop;
    x = kLeft;
    for (std::size_t column = 0; column + 1 < kItemColumnWidths.size(); ++column) {
      x += kItemColumnWidths[column];
      Line(x, kItemTableTop, x, y, kGridColour, 0.2);
    }
    Line(kLeft, kItemTableTop + kItemHeaderHeight, kRight, kItemTableTop + kItemHeaderHeight,
         kFrameColour, 0.3);
    Frame(Box(kLeft, kItemTableTop, kWidth, tableHeight));
  }

  void PaintItemRow(int item, double y) {
    const ReportItem& row = report_.items[item];
    const double height = rowHeights_[item];
    const ItemDifference difference = DifferenceOf(row.seValue, row.feValue);
    if (difference != ItemDifference::None) {
      Fill(Box(kLeft, y, kWidth, height), TintOf(difference));
    }
    Line(kLeft, y, kRight, y, kGridColour, 0.2);
    // The values, not the wording, in bold: the row then wraps as any other.
    const bool bold = difference == ItemDifference::TwoOrMoreSteps;
    const QStringList cells{QString::number(item), Text(row.wording), QString::number(row.seValue),
                            QString::number(row.feValue),
                            SignedDifference(row.seValue - row.feValue)};
    double x = kLeft;
    for (std::size_t column = 0; column < kItemColumnWidths.size(); ++column) {
      const QRectF cell = Box(x, y, kItemColumnWidths[column], height)
                              .adjusted(Dots(kCellPadding), 0, -Dots(kCellPadding), 0);
      const int flags = column == 1 ? Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap
                                    : static_cast<int>(Qt::AlignCenter);
      DrawText(cell, cells[static_cast<int>(column)], flags,
               Font(kBodyPoints, bold && column != 1));
      x += kItemColumnWidths[column];
    }
  }

  QPdfWriter& writer_;
  const ProfileReport& report_;
  QPainter painter_;
  OneBasedArray<double, kItemCount> rowHeights_{};
  int pageNumber_ = 1;
  int pageCount_ = 1;
};

}  // namespace

QByteArray RenderProfileReportPdf(const ProfileReport& report) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(kResolution);
    writer.setTitle(kApplicationTitle + u" \u2013 Profil"_s);
    writer.setCreator(kFullTitle);
    ReportPainter(writer, report).Paint();
  }
  return buffer.data();
}
