#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/tables.h"
#include "score/sav_columns.h"
#include "tables/sav_table_writer.h"

// A table of the run written as an SPSS data file. It takes the very CSV rows the run makes for
// a CSV table and reads each field back into its variable, so that the two files cannot say
// different things: a number's text as the number it was written from (the shortest text that
// reads back the same double), an empty figure as system-missing, a text as it is. The header
// row declares the variables.
class SavRows {
 public:
  // Opens the file at once; raises the file error when it cannot be written.
  SavRows(const std::string& path, ScoreTable table, char delimiter, const ScaleNames* scales);

  // Whole rows, each ended by a line end, the header first.
  void Write(std::string_view rows);
  void Commit();

 private:
  void Field(std::size_t column, std::string_view field);
  void EndRecord(std::size_t fields);
  void Cell(const SavColumn& column, std::string_view field);

  std::string path_;
  ScoreTable table_;
  char delimiter_;
  const ScaleNames* scales_;
  SavTableWriter writer_;
  std::vector<SavColumn> columns_;  // from the header
  bool declared_ = false;
  std::string quoted_;  // a quoted field without its quotes
  std::string number_;
};
