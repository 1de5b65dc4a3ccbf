#include "score/sav_rows.h"

#include <algorithm>
#include <charconv>

#include "model/tiral_error.h"
#include "score/result_rows.h"

SavRows::SavRows(const std::string& path, ScoreTable table, char delimiter,
                 const ScaleNames* scales)
    : path_(path), table_(table), delimiter_(delimiter), scales_(scales), writer_(path) {}

// The fields as AppendCsvField writes them: quoted where they hold the delimiter, a quote or a
// line end, with the quotes inside doubled.
void SavRows::Write(std::string_view rows) {
  std::size_t used = 0;
  for (std::size_t at = 0; at < rows.size();) {
    if (used == fields_.size()) {
      fields_.emplace_back();
    }
    std::string& field = fields_[used++];
    field.clear();
    if (rows[at] == '"') {
      for (++at; at < rows.size(); ++at) {
        if (rows[at] == '"') {
          if (at + 1 < rows.size() && rows[at + 1] == '"') {
            field.push_back('"');
            ++at;
          } else {
            ++at;
            break;
          }
        } else {
          field.push_back(rows[at]);
        }
      }
    }
    const std::size_t end = rows.find_first_of(std::string{delimiter_, '\r', '\n'}, at);
    field.append(rows.substr(at, end - at));
    at = end == std::string_view::npos ? rows.size() : end;
    if (at < rows.size() && rows[at] == delimiter_) {
      ++at;
      continue;
    }
    // The end of a row: CR LF or LF.
    at += at < rows.size() && rows[at] == '\r' ? 1 : 0;
    at += at < rows.size() && rows[at] == '\n' ? 1 : 0;
    fields_.resize(used);
    Record(fields_);
    used = 0;
  }
}

void SavRows::Record(const std::vector<std::string>& fields) {
  if (columns_.empty()) {
    for (const std::string& name : fields) {
      columns_.push_back(SavColumnOf(table_, name, scales_));
    }
    writer_.Declare(columns_);
    return;
  }
  if (fields.size() != columns_.size()) {
    throw TiralError("a row has " + std::to_string(fields.size()) + " fields, not " +
                     std::to_string(columns_.size()));
  }
  for (std::size_t index = 0; index < fields.size(); ++index) {
    Cell(columns_[index], fields[index]);
  }
  writer_.EndRow();
}

void SavRows::Cell(const SavColumn& column, const std::string& field) {
  if (column.text) {
    writer_.Text(field);
    return;
  }
  if (field.empty()) {
    writer_.Missing();
    return;
  }
  number_ = field;
  const char decimal = TableDecimalSymbol(delimiter_);
  if (decimal != '.') {
    std::replace(number_.begin(), number_.end(), decimal, '.');
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number_.data(), number_.data() + number_.size(), value);
  if (error != std::errc{} || end != number_.data() + number_.size()) {
    throw TiralError(column.name + " \"" + field + "\" is no number");
  }
  writer_.Number(value);
}

void SavRows::Commit() {
  writer_.Commit();
}
