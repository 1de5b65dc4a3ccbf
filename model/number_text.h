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

// At most two decimals, rounded halves up from the 15 significant digits FormatGeneral15 shows,
// trailing zeros dropped: "30.17" for 30.166666666666668, "28.5", "31". How the printed profile
// shows norms, which a person reads rather than computes with.
std::string FormatAtMostTwoDecimals(double value, char decimalSymbol);

// One decimal, rounded halves up from the 15 significant digits, the zero kept: "2.7" for
// 2.6666666666666665, "3.0" for 3. How the printed profile shows the means of several raters.
std::string FormatOneDecimal(double value, char decimalSymbol);

std::string FormatInteger(std::int32_t value);

// Room for any double in its shortest text.
using ShortestRealBuffer = std::array<char, 32>;

// The shortest text that reads back as the same double (std::to_chars), with the decimal
// symbol given in place of the point: how the scorer's tables and the norm files it makes
// write their reals. Written into the buffer.
std::string_view FormatShortestReal(double value, char decimalSymbol, ShortestRealBuffer& buffer);
