/*
 * Turns a result table into rows of figures, whether it comes as CSV text or as an SPSS file.
 * Opening it finds the needed columns by name and then renumbers them as places in a shortened
 * list of cells. Each row then goes through ReadCells, which fills cells_ from either source, and
 * Take, which turns those cells into a ResultRow. The cells and the current line are shared state,
 * so a row's cells must be used before the next are read.
 */
#include "tables/result_table.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "files/ascii_case.h"
#include "files/real_text.h"
#include "model/tiral_error.h"
#include "system/file_error.h"
#include "system/shared_read.h"
#include "tables/blanks.h"
#include "tables/sav_cases.h"
#include "tables/sav_file_name.h"

namespace {

constexpr std::array<char, 3> kDelimiters{',', ';', '\t'};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
  // The first match wins when a name occurs twice.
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

// A whole number of at most nine digits, with a minus sign or without; nothing for any other
// text.
std::optional<double> WholeNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::string_view digits = negative ? text.substr(1) : text;
  // Nine digits reach at most 999999999, which fits a long of 32 bits. Longer figures and those
  // with decimals give nothing here, and Number hands them to ParseRealText.
  constexpr std::size_t kMostDigits = 9;
  if (digits.empty() || digits.size() > kMostDigits) {
    return std::nullopt;
  }
  long value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    value = value * 10 + (digit - '0');
  }
  // "-0" is the negative zero it was written from.
  return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

}  // namespace

bool ResultRow::Failed() const {
  // An error text alone is no failure: a row with an error and at least one se sum and one fe sum
  // still counts as scored.
  if (error.empty()) {
    return false;
  }
  const auto none = [](const OneBasedArray<std::optional<double>, kScaleCount>& sums) {
    return std::ranges::none_of(sums.items, [](const auto& sum) { return sum.has_value(); });
  };
  return none(se) || none(fe);
}

ResultTable::ResultTable(const std::string& path) : path_(path) {
  if (NamesSavFile(path)) {
    // The filter refuses every value label, so a labelled figure arrives as its number and Number
    // can read it.
    sav_ = std::make_unique<SavCases>(path, [](std::string_view) { return false; });
    names_ = sav_->Names();
  } else {
    if (StartsAsSav(path)) {
      throw TiralError(
          "this is an SPSS data file, not a CSV table; an SPSS data file needs a name that ends "
          "in .sav");
    }
    // tiral-score writes UTF-8, with a byte-order mark when asked: the bytes are read as they
    // are, which spares a million rows a decoder.
    input_ = std::make_unique<ByteInput>(path);
    // Left in place, the mark would become part of the first column's name, and the search for
    // that name would miss it.
    if (input_->Peek().starts_with(kByteOrderMark)) {
      input_->Skip(kByteOrderMark.size());
    }
    // tiral-score writes the header as the first line.
    const long headerLine = 1;
    // Tested after the mark is skipped, so a file that holds nothing but the mark counts as empty
    // too.
    if (input_->Peek().empty()) {
      throw TiralError("the table is empty");
    }
    // The header is taken out of the input once and kept as text of its own, so that each
    // delimiter can be tried on it while the input already stands at the first row.
    const std::string header = TakeRecordText(*input_);
    // The delimiter that splits the header into the most names.
    std::size_t most = 0;
    char chosen = ',';
    for (const char delimiter : kDelimiters) {
      ByteInput text(ByteInput::InMemory{header});
      CsvRecordReader split(text, delimiter, headerLine);
      CsvRecord record;
      // Only a higher count replaces the choice, so a tie keeps the earlier delimiter.
      // "source;r;error" gives one field with the comma and three with the semicolon, which wins;
      // the tab gives one again and changes nothing.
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
    delimiter_ = chosen;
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
  // Only these columns are taken from a row, and each column is known from here on by its
  // place among them.
  sourceInFile_ = sourceColumn_;
  // Pointers to the members let one list serve twice: first to collect the file's column numbers,
  // then to overwrite them with places.
  std::vector<std::size_t*> columns{&sourceColumn_, &rColumn_, &agreementColumn_, &errorColumn_};
  for (std::size_t& column : seColumns_) {
    columns.push_back(&column);
  }
  for (std::size_t& column : feColumns_) {
    columns.push_back(&column);
  }
  for (std::optional<std::size_t>* column : {&ratersColumn_, &normGroupColumn_}) {
    if (column->has_value()) {
      columns.push_back(&**column);
    }
  }
  for (const std::size_t* column : columns) {
    wanted_.push_back(*column);
  }
  // Both the removal of duplicates and the binary search below need sorted numbers.
  std::ranges::sort(wanted_);
  wanted_.erase(std::unique(wanted_.begin(), wanted_.end()), wanted_.end());
  // Runs after wanted_ is complete, because it overwrites the numbers wanted_ was built from. With
  // file columns 7, 2 and 5, wanted_ is 2, 5, 7, and the members become 2, 0 and 1.
  for (std::size_t* column : columns) {
    *column =
        static_cast<std::size_t>(std::ranges::lower_bound(wanted_, *column) - wanted_.begin());
  }
}

// Defined here, where SavCases is a complete type, as the unique_ptr needs to destroy it.
ResultTable::~ResultTable() = default;

bool ResultTable::ReadCells() {
  if (sav_) {
    if (!sav_->Next(allCells_)) {
      return false;
    }
    ++line_;
    cells_.clear();
    for (const std::size_t column : wanted_) {
      cells_.push_back(allCells_[column]);
    }
    return true;
  }
  std::size_t count = 0;
  if (!reader_->ReadFields(wanted_, cells_, count, line_)) {
    return false;
  }
  // The count covers the whole row, not just the wanted cells, so it is compared with the header's
  // full width.
  if (count != headerSize_) {
    throw TiralError(Place(line_) + ": the row has " + std::to_string(count) +
                     " columns and the header " + std::to_string(headerSize_));
  }
  return true;
}

std::optional<double> ResultTable::Number(std::size_t column) const {
  const std::string_view text = WithoutBlanksAround(cells_[column]);
  // A blank cell is a missing figure, not a zero.
  if (text.empty()) {
    return std::nullopt;
  }
  // Most figures are whole numbers of a few digits (sums, counts), read here at once.
  if (const std::optional<double> whole = WholeNumber(text)) {
    return whole;
  }
  const std::optional<RealText> number = ParseRealText(text, symbols_);
  if (!number || number->overflow || !std::isfinite(number->value)) {
    // The column is a place among the wanted cells; wanted_ leads back to the file's column and so
    // to its name.
    throw TiralError(Place(line_) + ": " +
                     std::string(WithoutBlanksAround(names_[wanted_[column]])) +
                     " is no number: \"" + std::string(text) + "\"");
  }
  return number->value;
}

bool ResultTable::Next(ResultRow& row) {
  if (!ReadCells()) {
    return false;
  }
  Take(row);
  return true;
}

bool ResultTable::Next(ResultRow& row, RowPlace& place) {
  // Offset and line are taken before the row is read, since reading moves both on. If the input
  // stands at 120 before and 165 after, the size is 45.
  place.offset = input_->BytesTaken();
  place.line = reader_->NextLine();
  if (!Next(row)) {
    return false;
  }
  place.size = input_->BytesTaken() - place.offset;
  return true;
}

void ResultTable::RowAt(const RowPlace& place, ResultRow& row) {
  if (!again_.IsOpen()) {
    again_ = OpenSharedForReading(path_);
  }
  // Rows whose sources sort next to each other often stand near each other too (R100001,
  // R100002, ...): the bytes after a row are read with it, a few kilobytes, and the next row
  // taken from them when it lies there.
  const bool inWindow = place.offset >= againOffset_ &&
                        place.offset + place.size <= againOffset_ + againBytes_.size();
  // A window from 10000 with 4096 bytes ends at 14096: a row at 14000 of 80 bytes lies inside, one
  // of 120 bytes does not and starts a new window at 14000.
  if (!inWindow) {
    constexpr std::uint64_t kWindow = 4096;
    againOffset_ = place.offset;
    // A row longer than the window is still read whole.
    againBytes_.resize(std::max(place.size, kWindow));
    std::size_t done = 0;
    // One read may bring fewer bytes than asked for, so it repeats until the window is full or the
    // file ends.
    while (done < againBytes_.size()) {
      const FileHandle::ReadResult result =
          again_.ReadAt(std::span<char>(againBytes_).subspan(done), place.offset + done);
      if (result.error != 0) {
        ThrowFileError(result.error, path_);
      }
      if (result.count == 0) {
        break;
      }
      done += result.count;
    }
    // Near the end of the file the window shrinks to the bytes really read, so that the test above
    // never counts bytes that are not there.
    againBytes_.resize(done);
  }
  const std::string_view bytes =
      std::string_view(againBytes_)
          .substr(place.offset - againOffset_,
                  std::min<std::uint64_t>(place.size, againBytes_.size()));
  againInput_.emplace(ByteInput::InMemory{bytes});
  // Starting at the place's line gives the row and its messages the same line number as in the
  // first reading.
  reader_.emplace(*againInput_, delimiter_, place.line);
  if (!ReadCells()) {
    throw TiralError(Place(place.line) +
                     ": the row read before is gone; the table was changed "
                     "while it was read");
  }
  Take(row);
}

void ResultTable::Take(ResultRow& row) {
  row.line = line_;
  // Source and norm group lose the blanks around them; the error text below is kept as it stands.
  row.source = WithoutBlanksAround(cells_[sourceColumn_]);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const auto at = static_cast<std::size_t>(scale - 1);
    row.se[scale] = Number(seColumns_[at]);
    row.fe[scale] = Number(feColumns_[at]);
  }
  row.r = Number(rColumn_);
  row.agreement = Number(agreementColumn_);
  row.raters = ratersColumn_ ? Number(*ratersColumn_) : std::nullopt;
  row.error = cells_[errorColumn_];
  row.normGroup =
      normGroupColumn_ ? WithoutBlanksAround(cells_[*normGroupColumn_]) : std::string_view();
}

// Uses the source's column in the file, not its place among the wanted cells, because ReadCells
// and its shortened list are bypassed here.
bool ResultTable::NextSource(std::string_view& source, long& line) {
  if (sav_) {
    if (!sav_->NextCell(sourceInFile_, source)) {
      return false;
    }
    line = ++line_;
  } else if (!reader_->ReadField(sourceInFile_, source, line)) {
    return false;
  }
  source = WithoutBlanksAround(source);
  return true;
}
