#pragma once

#include <QString>
#include <optional>

#include "model/reliable_change.h"
#include "reports/change_report.h"

class GroupCanvas;

// How both reports of change write their figures and name what they show.
class ChangeTexts {
 public:
  explicit ChangeTexts(const ChangeReportBasis& basis) : basis_(basis) {}

  // Two decimals, the report's decimal symbol and a true minus; a figure rounded to zero has no
  // sign. A dash for a figure that has none.
  QString Number(double value, int decimals = 2) const;
  QString Figure(const std::optional<double>& value, int decimals = 2) const;
  // A change with its sign: "+1,50", "−2,00", "0,00".
  QString Change(const std::optional<double>& value) const;
  // The scale's name, "Skala n" when the names leave it out.
  QString ScaleName(int scale) const;
  // "95" for 95 %, "90,5" for 90.5 %.
  QString Confidence() const;
  // The rule a change is judged by, and at which level, in one sentence.
  QString RuleSentence() const;
  // Why a scale may have no RCI, for the reports that show one missing.
  static QString WithoutRci();
  // Page 1's lines below the title: both tables with their times, the norm set (with its
  // groups, "Gruppe Team", where it has groups) and its description. Returns where they end.
  double PaintSources(GroupCanvas& canvas, double y, const QString& group) const;

 private:
  const ChangeReportBasis& basis_;
};

// "verlässlich höher", "verlässlich niedriger", "keine verlässliche Veränderung"; a dash
// without an RCI.
QString DirectionText(const std::optional<ChangeDirection>& direction);
