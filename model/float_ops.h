#pragma once

#include <cmath>

// Arithmetic on table values that raises the floating-point error where the hardware would
// signal it, instead of going on with an infinity or a not-a-number. Quiet not-a-number
// operands pass through arithmetic unsignalled, as in IEEE 754; only an ordered comparison
// with one is invalid.
[[noreturn]] void ThrowInvalidOperation();

double CheckedAdd(double left, double right);
double CheckedSubtract(double left, double right);
double CheckedMultiply(double left, double right);
long double CheckedDivide(long double numerator, long double denominator);
// Inline: the band placement compares up to sixty times a profile.
inline bool CheckedLess(double left, double right) {
  if (std::isnan(left) || std::isnan(right)) {
    ThrowInvalidOperation();
  }
  return left < right;
}
