#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_input.h"
#include "model/tables.h"
#include "score/answer_columns.h"
#include "score/csv_record_reader.h"

// One row of a table of respondents: an id and the answers the table holds (for a table of one
// assessment, only that assessment's values are set).
struct Respondent {
  std::string_view id;  // valid until the next row is read
  AnswerValues seValues;
  AnswerValues feValues;
  // Why the answers could not be read, naming the line and column; empty when they were.
  std::string error;
};

// Reads a CSV table of respondents row by row, as survey tools export them: a header row, then
// one row per respondent with an id column and the answer columns, found by their names in the
// header row wherever they stand, or else the id and the answers in item order (SE first). The
// delimiter (comma, semicolon or tab) is the one whose well-quoted header fields name the most
// answers, or else the first that gives a positional header. Each answer is a value as a line
// of a profile file holds it, or the window's caption of that value.
class RespondentTable {
 public:
  // Opens the table and reads its header row; raises the file error, or a message naming the
  // header row when no answer columns can be found in it (also when it names some but not all,
  // or one twice). `idName` names the id column; without it the id is the first column.
  explicit RespondentTable(const std::string& path, TableForm form = TableForm::BothAssessments,
                           const std::optional<std::string>& idName = std::nullopt);

  // False after the last row.
  bool Next(Respondent& respondent);
  // Reads the next row for its id alone (valid until the next row is read); false after the
  // last row.
  bool NextId(std::string_view& id);
  // How much of the file has been read (0..1); nothing when its size is not known.
  std::optional<double> ShareRead() const;

 private:
  void ReadAnswers(Respondent& respondent) const;
  std::string FirstBadAnswer() const;

  TableForm form_;
  AnswerColumns columns_;
  std::vector<std::size_t> answerColumns_;  // in the order of the row
  ByteInput input_;
  std::uint64_t size_ = 0;
  std::optional<CsvRecordReader> reader_;
  CsvRecord record_;
};
