/*
 * Writes the group report's figures, counts and scale names as text. Number and Figure both go
 * through FixedNumber, which lets Qt format with a point and a hyphen and then puts in the
 * report's own symbols.
 */
#include "reports/group_report_texts.h"

#include <cmath>
#include <string>

#include "reports/canvas_shorthands.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_pdf.h"
#include "reports/report_page.h"
#include "statistics/figure_statistics.h"

using namespace Qt::StringLiterals;

QString FixedNumber(double value, int decimals, char decimalSymbol) {
  QString text = QString::number(value, 'f', decimals);
  if (text.startsWith(u'-')) {
    // With two decimals the limit is 0.005: -0.004 comes from Qt as "-0.00" and loses its sign,
    // while -0.014 keeps one and gets the true minus in place of the hyphen.
    const bool zero = std::abs(value) < 0.5 * std::pow(10.0, -decimals);
    text = zero ? text.mid(1) : kMinus + text.mid(1);
  }
  return text.replace(u'.', QChar::fromLatin1(decimalSymbol));
}

QString GroupTexts::Number(double value, int decimals) const {
  return FixedNumber(value, decimals, report_.decimalSymbol);
}

QString GroupTexts::Figure(const std::optional<double>& value, int decimals) const {
  return value ? Number(*value, decimals) : kDash;
}

QString GroupTexts::ScaleName(int scale) const {
  const std::string& name = report_.scaleNames[scale];
  return name.empty() ? u"Skala "_s + QString::number(scale) : Text(name);
}

QString Count(std::uint64_t count) {
  return QString::number(count);
}

QString Persons(std::uint64_t count) {
  return Count(count) + (count == 1 ? u" Person"_s : u" Personen"_s);
}

QString SmallGroupCaution(const QString& basis) {
  return u"kleine Gruppe: Werte unsicher ("_s + basis + u", weniger als "_s + Count(kSmallGroup) +
         u")"_s;
}
