#include "tables/result_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "files/ascii_case.h"
#include "files/real_text.h"
#include "files/text_decoder.h"
#include "model/tiral_error.h"
#include "tables/blanks.h"
#include "tables/sav_cases.h"
#include "tables/sav_file_name.h"

namespace {

constexpr std::array<char, 3> kDelimiters{',', ';', '\t'};

std::string Place(long line) {
  return "line " + std::to_string(line);
}

std::string ScaleName(std::string_view sheet, int scale) {
  return std::string(sheet) + "_sum_" + std::to_string(scale);
}

// The column of that name, compared without the blanks around it and without regard to ASCII
// case (SPSS names are case-blind).
std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& names,
                                       std::string_view name) {
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (EqualIgnoringAsciiCase(WithoutBlanksAround(names[at]), name)) {
      return at;
    }
  }
  return std::nullopt;
}

std::size_t Needed(const std::vector<std::string>& names, std::string_view name) {
  const std::optional<std::size_t> column = ColumnNamed(names, name);
  if (!column) {
    throw TiralError("this is no table that tiral-score wrote: it has no column \"" +
                     std::string(name) + "\"");
  }
  return *column;
}

}  // namespace

bool ResultRow::Failed() const {
  if (error.empty()) {
    return false;
  }
  const auto none = [](const OneBasedArray<std::optional<double>, kScaleCount>& sums) {
    return std::ranges::none_of(sums.items, [](const auto& sum) { return sum.has_value(); });
  };
  return none(se) || none(fe);
}

ResultTable::ResultTable(const std::string& path) {
  if (NamesSavFile(path)) {
    sav_ = std::make_unique<SavCases>(path, [](std::string_view) { return false; });
    names_ = sav_->Names();
  } else {
    if (StartsAsSav(path)) {
      throw TiralError(
          "this is an SPSS data file, not a CSV table; an SPSS data file needs a name that ends "
          "in .sav");
    }
    input_ = std::make_unique<ByteInput>(
        path,
        TextDecoding{.encoding = TextEncoding::Utf8, .name = "the table", .notUtf8Advice = {}});
    // tiral-score writes the header as the first line.
    const long headerLine = 1;
    if (input_->Peek().empty()) {
      throw TiralError("the table is empty");
    }
    const std::string header = TakeRecordText(*input_);
    // The delimiter that splits the header into the most names.
    std::size_t most = 0;
    char chosen = ',';
    for (const char delimiter : kDelimiters) {
      ByteInput text(ByteInput::InMemory{header});
      CsvRecordReader split(text, delimiter, headerLine);
      CsvRecord record;
      if (split.Read(record) && record.fields.size() > most) {
        most = record.fields.size();
        chosen = delimiter;
        names_.assign(record.fields.begin(), record.fields.end());
      }
    }
    // A semicolon goes with decimal commas, as tiral-score writes it.
    symbols_ = chosen == ';' ? LocaleSymbols{.decimal = ',', .grouping = '.'}
                             : LocaleSymbols{.decimal = '.', .grouping = ','};
    line_ = headerLine + 1;
    reader_.emplace(*input_, chosen, line_);
  }
  headerSize_ = names_.size();
  sourceColumn_ = Needed(names_, "source");
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    seColumns_[static_cast<std::size_t>(scale - 1)] = Needed(names_, ScaleName("se", scale));
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    feColumns_[static_cast<std::size_t>(scale - 1)] = Needed(names_, ScaleName("fe", scale));
  }
  rColumn_ = Needed(names_, "r");
  agreementColumn_ = Needed(names_, "agreement_percent");
  errorColumn_ = Needed(names_, "error");
  ratersColumn_ = ColumnNamed(names_, "n_raters");
  normGroupColumn_ = ColumnNamed(names_, "norm_group");
  kind_ = ratersColumn_ ? ResultKind::Raters : ResultKind::Profiles;
}

ResultTable::~ResultTable() = default;

bool ResultTable::ReadCells() {
  if (sav_) {
    if (!sav_->Next(cells_)) {
      return false;
    }
    ++line_;
    return true;
  }
  if (!reader_->Read(record_)) {
    return false;
  }
  line_ = record_.line;
  if (record_.unclosedQuote) {
    throw TiralError(Place(line_) + ": the quoted field has no closing quote");
  }
  if (record_.fields.size() != headerSize_) {
    throw TiralError(Place(line_) + ": the row has " + std::to_string(record_.fields.size()) +
                     " columns and the header " + std::to_string(headerSize_));
  }
  cells_.assign(record_.fields.begin(), record_.fields.end());
  return true;
}

std::optional<double> ResultTable::Number(std::size_t column, std::string_view name) const {
  const std::string_view text = WithoutBlanksAround(cells_[column]);
  if (text.empty()) {
    return std::nullopt;
  }
  const std::optional<RealText> number = ParseRealText(text, symbols_);
  if (!number || number->overflow || !std::isfinite(number->value)) {
    throw TiralError(Place(line_) + ": " + std::string(name) + " is no number: \"" +
                     std::string(text) + "\"");
  }
  return number->value;
}

bool ResultTable::Next(ResultRow& row) {
  if (!ReadCells()) {
    return false;
  }
  row.line = line_;
  row.source = WithoutBlanksAround(cells_[sourceColumn_]);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const auto at = static_cast<std::size_t>(scale - 1);
    row.se[scale] = Number(seColumns_[at], ScaleName("se", scale));
    row.fe[scale] = Number(feColumns_[at], ScaleName("fe", scale));
  }
  row.r = Number(rColumn_, "r");
  row.agreement = Number(agreementColumn_, "agreement_percent");
  row.raters = ratersColumn_ ? Number(*ratersColumn_, "n_raters") : std::nullopt;
  row.error = cells_[errorColumn_];
  row.normGroup =
      normGroupColumn_ ? WithoutBlanksAround(cells_[*normGroupColumn_]) : std::string_view();
  return true;
}

bool ResultTable::NextSource(std::string_view& source, long& line) {
  if (sav_) {
    if (!sav_->NextCell(sourceColumn_, source)) {
      return false;
    }
    line = ++line_;
  } else if (!reader_->ReadField(sourceColumn_, source, line)) {
    return false;
  }
  source = WithoutBlanksAround(source);
  return true;
}
