#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_input.h"
#include "model/reason.h"
#include "model/tables.h"
#include "tables/answer_columns.h"
#include "tables/answer_reader.h"
#include "tables/csv_record_reader.h"
#include "tables/sav_cases.h"

// One row of an answer table: an id and the answers the table holds. In a survey export of
// one form a row is one person's two assessments; in a table of one assessment, one person's
// self-assessment or one rater's assessment of a person.
struct AnswerRow {
  // Without the blanks around it; valid until the next row is read.
  std::string_view id;
  long line = 0;  // the line of the file the row starts on
  // For a table of one assessment, only that assessment's values are set.
  AnswerValues seValues;
  AnswerValues feValues;
  // The text of the table's named extra column (a rater's perspective, a person's norm group),
  // without the blanks around it; valid until the next row is read.
  std::string_view extra;
  // Why the answers could not be read, naming the line and column; empty when they were.
  std::string error;
  // Its kind.
  Reason reason;
  // The item whose answer the error is about, and whether it is unanswered (rather than not an
  // answer); 0 when the error is about none.
  int errorItem = 0;
  bool errorUnanswered = false;
};

// The kinds of a row that cannot be read.
inline const Reason kUnclosedQuoteReason{"the quoted field has no closing quote",
                                         "Anf\u00fchrungszeichen nicht geschlossen"};
inline const Reason kColumnCountReason{"the row has another number of columns than the header",
                                       "Zeile mit falscher Spaltenzahl"};
inline const Reason kEmptyIdReason{"the id is empty", "ohne Kennung"};
inline const Reason kNoAnswerReason{"no answer", "Item ohne Antwort"};
inline const Reason kBadAnswerReason{"an answer that cannot be read", "ung\u00fcltige Antwort"};

// Reads a CSV table of answers row by row, as survey tools export them: a header row (blank
// lines before it skipped), then one row per id with an id column and the answer columns, found
// by their names in the header row wherever they stand, or else the id and the answers in item
// order (SE first). The delimiter (comma, semicolon or tab) is the one whose well-quoted header
// fields name the most answers, or else the first that gives a positional header. Each answer
// is a value as a line of a profile file holds it, or the window's caption of that value.
// A file named .sav is an SPSS data file instead: its variables' names are the header, its
// cases the rows (case N as line N + 1, as if the names were line 1), each cell as SavCases
// gives it, with the value labels that are answers in place of their values.
class AnswerTable {
 public:
  // Opens the table and reads its header row; raises the file error, kEmptyTable when the file
  // holds nothing but blank lines, or a message naming the header row's line when no answer
  // columns can be found in it (also when it names some but not all, or one twice). `idName` names
  // the id column; without it the id is the first column.
  explicit AnswerTable(const std::string& path, TableForm form = TableForm::BothAssessments,
                       const std::optional<std::string>& idName = std::nullopt,
                       const TableReading& reading = {});
  // The same, with the column of that name (no answer and not the id) read into each row's
  // `extra`, when one is named; raises a message naming the header's line when the header has no
  // such column, or two.
  AnswerTable(const std::string& path, TableForm form, const std::optional<std::string>& idName,
              const TableReading& reading, const std::optional<std::string>& extraName);

  // False after the last row. Raises TiralError (kEmptyTable, and why) for a table without
  // rows, unless they are accepted.
  bool Next(AnswerRow& row);
  // A table being filled, as the window appends sheets to one: no rows yet is no fault.
  void AcceptNoRows() { noRowsAccepted_ = true; }
  // Reads the next row for its id and line alone (the id valid until the next row is read);
  // false after the last row, raising TiralError as Next does for a table without rows.
  bool NextId(std::string_view& id, long& line);
  // How much of the file has been read (0..1); nothing when its size is not known.
  std::optional<double> ShareRead() const;
  // The header's names of the columns that hold no answers, in order: where an id can be.
  const std::vector<std::string>& OtherColumns() const { return otherColumns_; }
  // The header's names, without the blanks around them, and where the id and answers are
  // among them: for writing a row that lands in the right columns.
  const std::vector<std::string>& HeaderNames() const { return headerNames_; }
  const AnswerColumns& Columns() const { return columns_; }
  // The delimiter of a CSV table's fields.
  char Delimiter() const { return delimiter_; }

 private:
  void ReadCsvHeader(const std::string& path, const std::optional<std::string>& idName,
                     const ColumnPatterns& patterns, TextEncoding encoding);
  void ReadSavHeader(const std::string& path, const std::optional<std::string>& idName,
                     const ColumnPatterns& patterns);
  void UseColumns(const std::vector<std::string_view>& names);
  bool ReadRecord();
  bool Ended();
  std::string HeaderPlace() const;
  void ReadAnswers(AnswerRow& row) const;
  void FirstBadAnswer(AnswerRow& row) const;

  TableForm form_;
  MissingRule missing_;
  AnswerReader answers_;
  AnswerColumns columns_;
  std::optional<std::size_t> extraColumn_;
  std::vector<std::size_t> answerColumns_;  // in the order of the row
  std::vector<AnswerName> answerNames_;     // the answer each of them holds
  std::vector<std::string> otherColumns_;
  std::vector<std::string> headerNames_;
  long headerLine_ = 1;
  char delimiter_ = ',';
  ByteInput input_;
  std::uint64_t size_ = 0;
  std::optional<CsvRecordReader> reader_;
  std::unique_ptr<SavCases> sav_;  // instead of the reader, for an SPSS data file
  long caseLine_ = 1;              // the line of the last case read, as if the names were line 1
  CsvRecord record_;
  bool anyRow_ = false;  // a row has been read
  bool noRowsAccepted_ = false;
};

// What a table with no row says, also one without even a header row.
inline constexpr std::string_view kEmptyTable = "the table is empty";

// The error of a row whose id is empty (its kind kEmptyIdReason).
std::string EmptyIdMessage(long line);
