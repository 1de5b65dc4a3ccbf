/*
 * Lets double arithmetic go on only while its results stay meaningful: an infinity or not-a-number
 * that the operation itself produced ends in a TiralError.
 */
#include "model/float_ops.h"

#include <cmath>

#include "model/tiral_error.h"

namespace {

double Checked(double result, double left, double right) {
  // An infinity that came in as an operand may stay one: infinity plus 1 passes, while 1e308 times
  // 10 raises.
  if (std::isinf(result) && std::isfinite(left) && std::isfinite(right)) {
    throw TiralError(kFloatingPointOverflow);
  }
  if (std::isnan(result) && !std::isnan(left) && !std::isnan(right)) {
    throw TiralError(kInvalidFloatingPointOperation);  // inf - inf, 0 * inf
  }
  return result;
}

}  // namespace

double CheckedAdd(double left, double right) {
  return Checked(left + right, left, right);
}

double CheckedSubtract(double left, double right) {
  return Checked(left - right, left, right);
}

double CheckedMultiply(double left, double right) {
  return Checked(left * right, left, right);
}

long double CheckedDivide(long double numerator, long double denominator) {
  // Tested before dividing: 0/0 is the invalid operation and 5/0 the division by zero, while a
  // not-a-number numerator passes through.
  if (denominator == 0.0L && !std::isnan(numerator)) {
    throw TiralError(numerator == 0.0L ? kInvalidFloatingPointOperation : kDivisionByZero);
  }
  return numerator / denominator;
}

void ThrowInvalidOperation() {
  throw TiralError(kInvalidFloatingPointOperation);
}
