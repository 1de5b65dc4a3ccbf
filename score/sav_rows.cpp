#include "score/sav_rows.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "model/tiral_error.h"
#include "score/result_rows.h"

namespace {

// Most figures are small whole numbers (sums, bands, counts), read here without the general
// parser, which takes longer than the rest of the row.
std::optional<double> WholeNumber(std::string_view text) {
  constexpr std::size_t kExactDigits = 15;  // every such number is a double exactly
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > kExactDigits) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    value = value * 10 + (digit - '0');
  }
  if (negative && value == 0) {
    return std::nullopt;  // -0, which the general parser reads as it is
  }
  return static_cast<double>(negative ? -value : value);
}

}  // namespace

SavRows::SavRows(const std::string& path, ScoreTable table, char delimiter,
                 const ScaleNames* scales)
    : path_(path), table_(table), delimiter_(delimiter), scales_(scales), writer_(path) {}

// The fields as AppendCsvField writes them: quoted where they hold the delimiter, a quote or a
// line end, with the quotes inside doubled. Each goes to its variable as soon as it is read.
void SavRows::Write(std::string_view rows) {
  std::size_t column = 0;
  for (std::size_t at = 0; at < rows.size();) {
    std::size_t start = at;
    bool quoted = false;
    if (rows[at] == '"') {
      quoted = true;
      quoted_.clear();
      for (++at; at < rows.size(); ++at) {
        if (rows[at] != '"') {
          quoted_.push_back(rows[at]);
        } else if (at + 1 < rows.size() && rows[at + 1] == '"') {
          quoted_.push_back('"');
          ++at;
        } else {
          ++at;
          break;
        }
      }
      start = at;
    }
    while (at < rows.size() && rows[at] != delimiter_ && rows[at] != '\r' && rows[at] != '\n') {
      ++at;
    }
    if (quoted) {
      quoted_.append(rows.substr(start, at - start));
    }
    Field(column++, quoted ? std::string_view(quoted_) : rows.substr(start, at - start));
    if (at < rows.size() && rows[at] == delimiter_) {
      ++at;
      continue;
    }
    // The end of a row: CR LF or LF.
    at += at < rows.size() && rows[at] == '\r' ? 1 : 0;
    at += at < rows.size() && rows[at] == '\n' ? 1 : 0;
    EndRecord(column);
    column = 0;
  }
}

void SavRows::Field(std::size_t column, std::string_view field) {
  if (!declared_) {
    columns_.push_back(SavColumnOf(table_, field, scales_));
  } else if (column < columns_.size()) {
    Cell(columns_[column], field);
  }
}

void SavRows::EndRecord(std::size_t fields) {
  if (!declared_) {
    writer_.Declare(columns_);
    declared_ = true;
    return;
  }
  if (fields != columns_.size()) {
    throw TiralError("a row has " + std::to_string(fields) + " fields, not " +
                     std::to_string(columns_.size()));
  }
  writer_.EndRow();
}

void SavRows::Cell(const SavColumn& column, std::string_view field) {
  if (column.text) {
    writer_.Text(field);
    return;
  }
  if (field.empty()) {
    writer_.Missing();
    return;
  }
  if (const std::optional<double> whole = WholeNumber(field)) {
    writer_.Number(*whole);
    return;
  }
  number_ = field;
  const char decimal = TableDecimalSymbol(delimiter_);
  if (decimal != '.') {
    std::replace(number_.begin(), number_.end(), decimal, '.');
  }
  double value = 0;
  const char* const last = std::next(number_.data(), static_cast<std::ptrdiff_t>(number_.size()));
  const auto [end, error] = std::from_chars(number_.data(), last, value);
  if (error != std::errc{} || end != last) {
    throw TiralError(column.name + " \"" + std::string(field) + "\" is no number");
  }
  writer_.Number(value);
}

void SavRows::Commit() {
  writer_.Commit();
}
