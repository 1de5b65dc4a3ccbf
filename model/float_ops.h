#pragma once

// Arithmetic on table values that raises the floating-point error where the hardware would
// signal it, instead of going on with an infinity or a not-a-number. Quiet not-a-number
// operands pass through arithmetic unsignalled, as in IEEE 754; only an ordered comparison
// with one is invalid.
double CheckedAdd(double left, double right);
double CheckedSubtract(double left, double right);
double CheckedMultiply(double left, double right);
long double CheckedDivide(long double numerator, long double denominator);
bool CheckedLess(double left, double right);
