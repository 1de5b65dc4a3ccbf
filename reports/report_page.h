#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <functional>

#include "model/report_heading.h"

class PdfCanvas;
class QPdfWriter;

// What every printed report of TIRAL shares: A4 laid out in millimetres with the same margins,
// type sizes and colours, the header of the pages after the first, and the footer.
inline constexpr double kLeft = 18.0;
inline constexpr double kWidth = 174.0;
inline constexpr double kRight = kLeft + kWidth;
inline constexpr double kTop = 15.0;
inline constexpr double kContentBottom = 280.0;
inline constexpr double kFooterTop = 285.0;

inline constexpr double kBodyPoints = 9.0;
inline constexpr double kSmallPoints = 7.5;
inline constexpr double kSectionPoints = 13.0;
inline constexpr double kCellPadding = 1.5;
inline constexpr double kThinLine = 0.2;
inline constexpr double kFrameLine = 0.3;

// Dark enough to tell apart from each other in grey: blue prints darker than the red.
inline const QColor kSEColour(0x1F, 0x3F, 0x8F);
inline const QColor kFEColour(0xC0, 0x39, 0x2B);
inline const QColor kFrameColour(0x60, 0x60, 0x60);
inline const QColor kGridColour(0xB8, 0xB8, 0xB8);
inline const QColor kStripeColour(0xF3, 0xF3, 0xF3);
inline const QColor kHeaderColour(0xE2, 0xE2, 0xE2);

inline const QString kMinus = QStringLiteral("\u2212");

// A PDF document of A4 portrait pages without margins, titled "TIRAL – <title>", drawn by
// `paint`.
QByteArray RenderA4Pdf(const QString& title, const std::function<void(QPdfWriter&)>& paint);

// Page 1's top: the program's name and when the report was made, then the programme and the
// organisation where given, then the report's title line, each wrapped onto as many lines as it
// needs. Returns where the title line ends; `draw` false only measures.
double PaintFirstPageTitles(PdfCanvas& canvas, const ReportHeading& heading,
                            const QString& titleLine, const QString& createdAt, bool draw = true);

// What the header of the pages after the first names: the programme and the organisation where
// given, else TIRAL's full title; then what the report is about (a person, "Gruppenbericht"),
// if anything.
QString RunningTitle(const ReportHeading& heading, const QString& subject);

// The small header of the pages after the first: the title, and when the report was made.
void PaintRunningHeader(PdfCanvas& canvas, const QString& title, const QString& createdAt);

// The footer: the program's name and "Seite n von m".
void PaintPageFooter(PdfCanvas& canvas, int page, int pages);
