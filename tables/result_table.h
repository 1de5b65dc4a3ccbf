#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_input.h"
#include "model/locale_symbols.h"
#include "model/one_based_array.h"
#include "model/tables.h"
#include "system/file_handle.h"
#include "tables/csv_record_reader.h"

class SavCases;

// The kind of run a result table comes from: one sheet of each assessment per person, or several
// raters per person (its main table, with n_raters).
enum class ResultKind { Profiles, Raters };

// One row of a result table, as the comparison of two tables takes it. The texts stay valid until
// the next row is read.
struct ResultRow {
  std::string_view source;
  long line = 0;  // the line of the file the row starts on (case N of an SPSS file: line N + 1)
  OneBasedArray<std::optional<double>, kScaleCount> se{};
  OneBasedArray<std::optional<double>, kScaleCount> fe{};
  std::optional<double> raters;  // n_raters, in a table of several raters
  std::optional<double> r;
  std::optional<double> agreement;
  std::string_view error;
  std::string_view normGroup;  // empty without the column
  // A row of a person that could not be scored: an error, and no sum of one assessment or both.
  bool Failed() const;
};

// Where a row of a CSV table stands in its file, so that it can be read again by itself: its
// bytes, from the end of the row before (blank lines between them included), and the line they
// start on.
struct RowPlace {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  long line = 0;
};

// Reads a table that tiral-score wrote, CSV (comma, semicolon with decimal commas, or tab; a
// byte-order mark allowed) or an SPSS data file named .sav, by its columns' names wherever they
// stand: source, se_sum_1..6, fe_sum_1..6, r, agreement_percent, error, and n_raters and
// norm_group where it has them. So it reads a table of any version that wrote these columns.
class ResultTable {
 public:
  // Opens the table and reads its header; raises the file error, or TiralError when the file is
  // empty or is no result table ("it has no column "se_sum_3"").
  explicit ResultTable(const std::string& path);
  ResultTable(const ResultTable&) = delete;
  ResultTable& operator=(const ResultTable&) = delete;
  ResultTable(ResultTable&&) = delete;
  ResultTable& operator=(ResultTable&&) = delete;
  ~ResultTable();

  ResultKind Kind() const { return kind_; }
  bool HasNormGroup() const { return normGroupColumn_.has_value(); }

  // The next row; false after the last. Raises TiralError, naming the line and the column, for a
  // row with another number of columns than the header or a figure that is no number.
  bool Next(ResultRow& row);
  // The next row's source and line alone (the source valid until the next call); a table reads
  // either whole rows or sources.
  bool NextSource(std::string_view& source, long& line);

  // Whether a row can be read again at its place: in a CSV table; the cases of an SPSS file are
  // read in their order only.
  bool ReadsAgain() const { return !sav_; }
  // The next row, as Next gives it, and its place (of a CSV table).
  bool Next(ResultRow& row, RowPlace& place);
  // Reads the row at a place that Next gave again, with the same figures and messages; from then
  // on the table reads rows at places only. Raises the file error, or TiralError when the place
  // holds no row (the file was changed meanwhile).
  void RowAt(const RowPlace& place, ResultRow& row);

 private:
  bool ReadCells();
  void Take(ResultRow& row);
  std::optional<double> Number(std::size_t column) const;

  std::string path_;
  std::unique_ptr<ByteInput> input_;
  std::optional<CsvRecordReader> reader_;
  char delimiter_ = ',';
  // A row read again: the file, the row's bytes and their reader.
  FileHandle again_;
  std::string againBytes_;  // the bytes of the file from againOffset_ on
  std::uint64_t againOffset_ = 0;
  std::optional<ByteInput> againInput_;
  std::unique_ptr<SavCases> sav_;
  LocaleSymbols symbols_;
  ResultKind kind_ = ResultKind::Profiles;
  std::size_t headerSize_ = 0;
  // The columns a row is read for, in the file's order; the columns below are places among them
  // (sourceInFile_ the source's column in the file).
  std::vector<std::size_t> wanted_;
  std::size_t sourceInFile_ = 0;
  std::size_t sourceColumn_ = 0;
  std::array<std::size_t, kScaleCount> seColumns_{};
  std::array<std::size_t, kScaleCount> feColumns_{};
  std::size_t rColumn_ = 0;
  std::size_t agreementColumn_ = 0;
  std::size_t errorColumn_ = 0;
  std::optional<std::size_t> ratersColumn_;
  std::optional<std::size_t> normGroupColumn_;
  std::vector<std::string> names_;
  std::vector<std::string_view> allCells_;  // of an SPSS file's case
  std::vector<std::string_view> cells_;
  long line_ = 1;
};
