#pragma once

#include <optional>
#include <string>
#include <string_view>

// The header text of a table's answer columns where the built-in names do not fit, with a
// placeholder for the item number: {n} (1, 2 .. 36), {n:02} (01 .. 36) or {n:03} (001 .. 036),
// e.g. "SE01_{n:02}" or "SE[SQ{n:03}]".
struct ColumnPattern {
  std::string before;  // the text before the placeholder
  std::string after;   // and after it
  int digits = 0;      // the item number's width; 0: as many digits as it needs

  bool operator==(const ColumnPattern&) const = default;
};

// Reads a pattern, without the blanks around it; raises TiralError saying what is wrong when
// it has no placeholder, more than one, or a brace that starts none.
ColumnPattern ParseColumnPattern(std::string_view text);

// The item (1..36) whose column the header names by the pattern, or nothing. The header is
// compared as the built-in names are: blanks around it ignored, ASCII letters in any case. The
// number must be written as the pattern writes it ({n} without leading zeros, {n:02} with
// exactly two digits), so each header fits one item at most.
std::optional<int> ItemOfHeader(const ColumnPattern& pattern, std::string_view header);

// The header the pattern gives the item's column.
std::string HeaderOf(const ColumnPattern& pattern, int item);
