#pragma once

#include <optional>
#include <string_view>

#include "model/assessment.h"

// An item number written in a column's name: digits only, leading zeros allowed, 1..36.
inline std::optional<int> ItemNumberOf(std::string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (const char byte : digits) {
    if (byte < '0' || byte > '9') {
      return std::nullopt;
    }
    value = value * 10 + (byte - '0');
    if (value > kItemCount) {
      return std::nullopt;  // also keeps a long run of digits from overflowing
    }
  }
  return value >= 1 ? std::optional<int>(value) : std::nullopt;
}
