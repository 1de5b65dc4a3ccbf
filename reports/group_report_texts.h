#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct GroupReport;

// A figure with `decimals` places and the report's decimal symbol; a figure rounded to zero has
// no sign, a negative one a minus sign, not a hyphen.
QString FixedNumber(double value, int decimals, char decimalSymbol);

// How the group report writes its figures and names the scales.
class GroupTexts {
 public:
  explicit GroupTexts(const GroupReport& report) : report_(report) {}

  // With the report's decimal symbol and a true minus; a figure rounded to zero has no sign.
  QString Number(double value, int decimals) const;
  // A dash for a figure that has no value.
  QString Figure(const std::optional<double>& value, int decimals = 2) const;
  // The scale's name, "Skala n" when the names leave it out.
  QString ScaleName(int scale) const;

 private:
  const GroupReport& report_;
};

// A count, in digits.
QString Count(std::uint64_t count);

// "1 Person", "n Personen".
QString Persons(std::uint64_t count);

// What a figure of fewer than kSmallGroup persons says beside it, with what it rests on ("6
// Personen"): "kleine Gruppe: Werte unsicher (6 Personen, weniger als 30)".
QString SmallGroupCaution(const QString& basis);
