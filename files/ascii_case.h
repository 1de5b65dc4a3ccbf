#pragma once

#include <algorithm>
#include <string_view>

// Letter case of ASCII alone, as names, options and drive letters are compared: bytes of other
// characters are left as they are.
constexpr char AsciiLower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view one, std::string_view other) {
  return one.size() == other.size() &&
         std::equal(one.begin(), one.end(), other.begin(),
                    [](char left, char right) { return AsciiLower(left) == AsciiLower(right); });
}
