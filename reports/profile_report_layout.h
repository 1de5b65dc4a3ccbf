#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "reports/profile_marks.h"

// The person report's measures that more than one of its parts goes by; what every printed
// report shares is in report_page.h.

// A line of small print under a chart or a table.
inline constexpr double kNoteSpace = 0.8;
inline constexpr double kNoteHeight = 4.0;

inline constexpr double kSmallestPoints = 6.5;

// The comparison's type size; the notes of an incomplete profile are titled in it too.
inline constexpr double kComparisonPoints = 10.0;

// A column of a table: its caption (or a perspective's mark in its place), its width, and
// whether its text is the item's wording or may be made smaller to fit.
struct TableColumn {
  TableColumn(QString caption, double width, bool wording = false)
      : caption(std::move(caption)), width(width), wording(wording) {}

  QString caption;
  double width = 0.0;
  bool wording = false;
  std::optional<ProfileMark> mark;
  QColor markColour;
  bool fitted = false;
};
