#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a signed 32-bit integer: leading blanks and tabs, one sign, then decimal digits, or
// hexadecimal digits after $, 0x or x, binary after %, octal after &; nothing may follow.
// Hexadecimal, binary and octal numbers without a sign may use all 32 bits and are taken as
// the bit pattern ($FFFFFFFF is -1); with a sign, like decimals, they must lie in the signed
// range. Nothing when the text is no such number.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);
