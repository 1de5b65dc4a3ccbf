#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "system/atomic_file_writer.h"

// How SPSS is to treat a variable's values in its analyses.
enum class SavMeasure { Nominal, Ordinal, Scale };

// A variable of an SPSS data file, as it is declared before its values.
struct SavColumn {
  std::string name{};   // a valid SPSS name
  std::string label{};  // UTF-8; cut to the 255 bytes a label can hold
  bool text = false;    // a string variable, else a number
  SavMeasure measure = SavMeasure::Scale;
  int decimals = 0;  // shown by SPSS; the file keeps every digit
  std::vector<std::pair<double, std::string>> valueLabels{};
};

// Writes a table as an SPSS data file (.sav, UTF-8, row-compressed) with ReadStat, replacing the
// file as safely as AtomicFileWriter does. The file declares the number of rows and the width of
// each string variable before the first row, which a table read row by row learns only at its
// end: the rows are spooled to a temporary file (a byte for most numbers, the bytes of a
// text) and the data file is written from it on Commit, so the memory stays the same for any
// length.
class SavTableWriter {
 public:
  // Opens the target at once: raises the file error when it cannot be written.
  explicit SavTableWriter(const std::string& path);
  SavTableWriter(const SavTableWriter&) = delete;
  SavTableWriter& operator=(const SavTableWriter&) = delete;
  SavTableWriter(SavTableWriter&&) = delete;
  SavTableWriter& operator=(SavTableWriter&&) = delete;
  ~SavTableWriter();

  // The variables, before the first cell; a table's header may come after its file is opened.
  void Declare(std::vector<SavColumn> columns);

  // The cells of a row, in the order of the columns; a number that is NaN is system-missing, and
  // a byte of a text that is no part of a UTF-8 character U+FFFD.
  void Number(double value);
  void Missing();
  void Text(std::string_view text);
  // Raises TiralError when the row has not one cell per column.
  void EndRow();

  // Writes the file and puts it in place; raises the file error or ReadStat's.
  void Commit();

 private:
  void Cell(bool text);

  std::string path_;
  std::vector<SavColumn> columns_;
  std::vector<std::size_t> widths_;  // the longest text of each string variable
  std::unique_ptr<AtomicFileWriter> file_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> spool_;
  std::vector<char> spoolBuffer_;
  std::string row_;       // the row being spooled, written whole
  std::string repaired_;  // a text made UTF-8
  std::size_t cell_ = 0;  // of the row being spooled
  std::int64_t rows_ = 0;
};
