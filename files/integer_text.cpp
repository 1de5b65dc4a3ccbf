/*
 * Turns text into a 32-bit integer by stripping blanks, sign and base prefix in that order, then
 * adding up the digits in 64 bits. The sign is taken before the prefix, so -$10 is -16 while $-10
 * is refused. A limit chosen from base and sign is checked after every digit.
 */
#include "files/integer_text.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t kBitPatternLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kPositiveLimit = std::numeric_limits<std::int32_t>::max();
// One more than the positive limit, so that -2147483648 is accepted while decimal 2147483648 is
// not.
constexpr std::uint64_t kNegativeLimit = kPositiveLimit + 1;

int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  // Above every base, so the caller's test against the base refuses the character.
  return 99;
}

// Removes the base prefix and returns the base.
int TakeBase(std::string_view& text) {
  const auto take = [&text](std::size_t length, int base) {
    text.remove_prefix(length);
    return base;
  };
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    return take(1, 16);
  }
  if (text.starts_with("0x") || text.starts_with("0X")) {
    return take(2, 16);
  }
  if (text.starts_with('%')) {
    return take(1, 2);
  }
  if (text.starts_with('&')) {
    return take(1, 8);
  }
  return 10;
}

}  // namespace

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  bool negative = false;
  bool signedNumber = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    signedNumber = true;
    text.remove_prefix(1);
  }
  const int base = TakeBase(text);
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t limit = kBitPatternLimit;
  if (base == 10 || signedNumber) {
    limit = negative ? kNegativeLimit : kPositiveLimit;
  }
  std::uint64_t magnitude = 0;
  for (const char digit : text) {
    const int value = DigitValue(digit);
    if (value >= base) {
      return std::nullopt;
    }
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(value);
    // Tested per digit, so magnitude is below 2^32 before each multiplication and cannot overflow
    // 64 bits.
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  // The low 32 bits of the wrapped difference are the two's complement: 1 negated gives FFFFFFFF,
  // which is -1.
  const auto pattern = static_cast<std::uint32_t>(negative ? 0U - magnitude : magnitude);
  return static_cast<std::int32_t>(pattern);
}
