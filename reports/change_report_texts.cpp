/*
 * Turns the figures and metadata of a change report into the German text its pages show. The
 * number methods build on one another: Change adds a sign to what Figure yields, and Figure puts a
 * dash where a value is missing and otherwise calls Number. The instance methods read the borrowed
 * basis, which must outlive the ChangeTexts object. PaintSources also draws, handing the vertical
 * position from one paragraph to the next.
 */
#include "reports/change_report_texts.h"

#include "model/number_text.h"
#include "reports/canvas_shorthands.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_texts.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

QString ChangeTexts::Number(double value, int decimals) const {
  return FixedNumber(value, decimals, basis_.decimalSymbol);
}

QString ChangeTexts::Figure(const std::optional<double>& value, int decimals) const {
  return value ? Number(*value, decimals) : kDash;
}

QString ChangeTexts::Change(const std::optional<double>& value) const {
  const QString text = Figure(value);
  // A change that rounds to zero shows none.
  return value && *value > 0.0 && text != Number(0.0) ? u"+"_s + text : text;
}

QString ChangeTexts::ScaleName(int scale) const {
  // The index is not checked, so scale must be a valid position in scaleNames.
  const std::string& name = basis_.scaleNames[scale];
  return name.empty() ? u"Skala "_s + QString::number(scale) : Text(name);
}

QString ChangeTexts::Confidence() const {
  return Text(FormatGeneral15(basis_.confidence, basis_.decimalSymbol));
}

QString ChangeTexts::RuleSentence() const {
  // The lower limit is written as a minus sign before the formatted z, so z has to be positive for
  // the sentence to read correctly.
  return u"Eine Ver\u00e4nderung gilt als verl\u00e4sslich, wenn sie gr\u00f6\u00dfer ist, als "
         u"der Messfehler beider Messungen sie bei "_s +
         Confidence() +
         u" % machen w\u00fcrde: RCI = Ver\u00e4nderung / \u221a(SEM\u00b2/k fr\u00fcher + "
         u"SEM\u00b2/k sp\u00e4ter), verl\u00e4sslich h\u00f6her bei RCI > "_s +
         Number(basis_.z) + u", verl\u00e4sslich niedriger bei RCI < "_s + kMinus +
         Number(basis_.z) +
         u". SEM = SD \u00b7 \u221a(1 \u2212 Reliabilit\u00e4t) aus den Normen; k ist die "
         u"Zahl der Beurteilenden, deren Mittel die Fremdeinsch\u00e4tzung ist (1 f\u00fcr die "
         u"Selbsteinsch\u00e4tzung)."_s;
}

QString ChangeTexts::WithoutRci() {
  return u"Ohne RCI (\u2013) bleibt eine Skala, deren Summe zu einem der Zeitpunkte fehlt oder "
         u"deren Normen die SD 0 haben."_s;
}

double ChangeTexts::PaintSources(GroupCanvas& canvas, double y, const QString& group) const {
  const ChangeSources& sources = basis_.sources;
  y = canvas.Paragraph(y, u"Erste Messung: "_s + Text(sources.earlierTable) + u" (Stand: "_s +
                              Text(sources.earlierTime) + u")"_s);
  y = canvas.Paragraph(y, u"Zweite Messung: "_s + Text(sources.laterTable) + u" (Stand: "_s +
                              Text(sources.laterTime) + u")"_s);
  y = canvas.Paragraph(
      y, u"Normen: "_s + Text(sources.normFile) + (group.isEmpty() ? QString() : u", "_s + group));
  for (const std::string& line : sources.normDescription) {
    y = canvas.Paragraph(y, Text(line), kSmallPoints);
  }
  return y;
}

QString DirectionText(const std::optional<ChangeDirection>& direction) {
  if (!direction) {
    return kDash;
  }
  // Unchanged leaves the switch and shares the final return.
  switch (*direction) {
    case ChangeDirection::Higher:
      return u"verl\u00e4sslich h\u00f6her"_s;
    case ChangeDirection::Lower:
      return u"verl\u00e4sslich niedriger"_s;
    case ChangeDirection::Unchanged:
      break;
  }
  return u"keine verl\u00e4ssliche Ver\u00e4nderung"_s;
}
