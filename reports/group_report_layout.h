#pragma once

#include <QColor>
#include <QString>

#include "reports/titles.h"

// The group report's measures that more than one of its parts goes by; what every printed
// report shares is in report_page.h.

// The title of page 1 and of the running header of the pages after it.
inline QString GroupReportTitle() {
  return kFullTitle + QStringLiteral(" \u2013 Gruppenbericht");
}

// The smallest a table's cell makes its text to fit, and the smallest print.
inline constexpr double kGroupSmallestPoints = 6.0;

// A table's header row and its rows.
inline constexpr double kHeaderHeight = 6.0;
inline constexpr double kRowHeight = 6.0;

// The bars of one SD either side of a mean.
inline constexpr double kWhiskerLine = 0.5;

// The bars of the differences and of the histograms.
inline const QColor kBarColour(0x8A, 0x9B, 0xC4);

// What has no value.
inline const QString kDash = QStringLiteral("\u2013");
