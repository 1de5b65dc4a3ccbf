#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// General format with 15 significant digits: plain notation for decimal exponents -5..14,
// otherwise mantissa, "E" and exponent; trailing zeros dropped; "Nan", "+Inf", "-Inf".
std::string FormatGeneral15(double value, char decimalSymbol);

// Fixed notation with two decimals and a point, as the correlation field shows it.
std::string FormatCorrelation(double value);

std::string FormatInteger(std::int32_t value);

// Room for any double in its shortest text.
using ShortestRealBuffer = std::array<char, 32>;

// The shortest text that reads back as the same double (std::to_chars), with the decimal
// symbol given in place of the point: how the scorer's tables and the norm files it makes
// write their reals. Written into the buffer.
std::string_view FormatShortestReal(double value, char decimalSymbol, ShortestRealBuffer& buffer);
