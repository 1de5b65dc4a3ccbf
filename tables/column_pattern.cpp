/*
 * Splits a header pattern into the text before and after its item number, then uses those parts
 * both ways: to read the item from a header and to write an item's header. The stored digit width
 * makes both agree on leading zeros. A faulty pattern throws, while a header that does not fit
 * gives nothing.
 */
#include "tables/column_pattern.h"

#include <algorithm>
#include <array>

#include "files/ascii_case.h"
#include "model/assessment.h"
#include "model/tiral_error.h"
#include "tables/blanks.h"
#include "tables/item_number.h"

namespace {

struct Placeholder {
  std::string_view text;
  int digits;
};

constexpr std::array<Placeholder, 3> kPlaceholders{{{"{n}", 0}, {"{n:02}", 2}, {"{n:03}", 3}}};

// 1..36 from digits written as `digits` asks: that many exactly, or without leading zeros.
std::optional<int> ItemNumberWritten(std::string_view number, int digits) {
  // With width 2, "07" passes and "7" does not; with width 0 it is the reverse.
  if (number.empty() || (digits != 0 && number.size() != static_cast<std::size_t>(digits)) ||
      (digits == 0 && number.front() == '0')) {
    return std::nullopt;
  }
  return ItemNumberOf(number);
}

}  // namespace

ColumnPattern ParseColumnPattern(std::string_view text) {
  text = WithoutBlanksAround(text);
  ColumnPattern pattern;
  bool placed = false;
  // Literal text goes to `before` until the placeholder is met, then to `after`.
  std::string* part = &pattern.before;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '}') {
      throw TiralError("a \"}\" that closes no placeholder");
    }
    if (text[at] != '{') {
      *part += text[at++];
      continue;
    }
    const std::string_view rest = text.substr(at);
    const auto* const placeholder =
        std::find_if(kPlaceholders.begin(), kPlaceholders.end(),
                     [rest](const Placeholder& known) { return rest.starts_with(known.text); });
    if (placeholder == kPlaceholders.end()) {
      // The message quotes up to the closing brace, or the whole rest when there is none.
      const std::size_t close = rest.find('}');
      throw TiralError(
          "\"" + std::string(rest.substr(0, close == std::string_view::npos ? close : close + 1)) +
          "\" is no placeholder: write {n}, {n:02} or {n:03}");
    }
    if (placed) {
      throw TiralError("more than one {n}");
    }
    placed = true;
    pattern.digits = placeholder->digits;
    part = &pattern.after;
    at += placeholder->text.size();
  }
  if (!placed) {
    throw TiralError("no {n} for the item number (as in SE01_{n:02}, SE[SQ{n:03}] or A{n})");
  }
  return pattern;
}

std::optional<int> ItemOfHeader(const ColumnPattern& pattern, std::string_view header) {
  header = WithoutBlanksAround(header);
  const std::size_t around = pattern.before.size() + pattern.after.size();
  // At least one character must remain for the number; this also keeps the subtractions below from
  // wrapping around. For "SE01_{n:02}" and "SE01_07", 7 - 5 leaves the two characters "07".
  if (header.size() <= around ||
      !EqualIgnoringAsciiCase(header.substr(0, pattern.before.size()), pattern.before) ||
      !EqualIgnoringAsciiCase(header.substr(header.size() - pattern.after.size()), pattern.after)) {
    return std::nullopt;
  }
  return ItemNumberWritten(header.substr(pattern.before.size(), header.size() - around),
                           pattern.digits);
}

std::string HeaderOf(const ColumnPattern& pattern, int item) {
  std::string number = std::to_string(item);
  // Item 7 at width 3 gets two zeros, "007"; width 0 never pads.
  if (number.size() < static_cast<std::size_t>(pattern.digits)) {
    number.insert(0, static_cast<std::size_t>(pattern.digits) - number.size(), '0');
  }
  return pattern.before + number + pattern.after;
}
