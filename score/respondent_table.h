#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/tables.h"
#include "files/byte_input.h"
#include "score/csv_record_reader.h"

// One row of a table of respondents: an id, then the 36 SE and the 36 FE answers.
struct Respondent {
  std::string_view id;  // valid until the next row is read
  AnswerValues seValues;
  AnswerValues feValues;
  // Why the answers could not be read, naming the line and column; empty when they were.
  std::string error;
};

// Reads a CSV table of respondents row by row, as survey tools export them: a header row,
// then an id column and 72 answer columns. The delimiter (comma, semicolon or tab) is the
// first that splits the header row into 73 well-quoted columns. Each answer is read as a line of a
// profile file is.
class RespondentTable {
 public:
  static constexpr int kColumnCount = 1 + 2 * kItemCount;

  // Opens the table and reads its header row; raises the file error, or a message naming the
  // header row when it has no 73 columns.
  explicit RespondentTable(const std::string& path);

  // False after the last row.
  bool Next(Respondent& respondent);
  // How much of the file has been read (0..1); nothing when its size is not known.
  std::optional<double> ShareRead() const;

 private:
  void ReadAnswers(Respondent& respondent) const;

  ByteInput input_;
  std::uint64_t size_ = 0;
  std::optional<CsvRecordReader> reader_;
  CsvRecord record_;
};
