#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/tables.h"
#include "score/sav_columns.h"
#include "score/table_output.h"

class SavRows;

// One table a run writes: CSV to standard output or to a file, or an SPSS data file when the
// path ends in .sav (any case). Either is fed the same CSV rows and replaces an earlier file only
// on Commit.
class TableFile {
 public:
  // An empty path means standard output. Raises the file error when the file cannot be written,
  // and TiralError for an SPSS file in a build without ReadStat. A CSV file starts with a UTF-8
  // byte-order mark when asked; standard output and an SPSS file never do.
  TableFile(const std::string& path, ScoreTable table, char delimiter, const ScaleNames* scales,
            bool byteOrderMark);
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;
  TableFile(TableFile&& other) noexcept;
  TableFile& operator=(TableFile&& other) noexcept;
  ~TableFile();

  // Whole rows, the header first.
  void Write(std::string_view rows);
  void Commit();

 private:
  std::unique_ptr<TableOutput> csv_;
  std::unique_ptr<SavRows> sav_;
};
