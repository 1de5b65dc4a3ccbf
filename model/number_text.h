#pragma once

#include <cstdint>
#include <string>

// General format with 15 significant digits: plain notation for decimal exponents -5..14,
// otherwise mantissa, "E" and exponent; trailing zeros dropped; "Nan", "+Inf", "-Inf".
std::string FormatGeneral15(double value, char decimalSymbol);

// Fixed notation with two decimals and a point, as the correlation field shows it.
std::string FormatCorrelation(double value);

std::string FormatInteger(std::int32_t value);
