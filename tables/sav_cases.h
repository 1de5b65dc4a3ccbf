#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reads the cases of an SPSS data file (.sav) one after the other, each as the texts of its
// cells, so that a table of answers reads them as it reads the fields of a CSV row: a number as
// its shortest text (an integer without decimals), or the text of its value label where the
// caller keeps that label; a string as it is; a system-missing or user-missing value (the
// file's declared missing values and ranges) as an empty text. The variables are read when the
// file is opened; the cases are parsed on a thread of its own, started by the first read, a few
// hundred cases ahead of the reader, so that a million cases take no more memory than a few;
// destroying the reader before the last case stops the parse.
// Where the build has no ReadStat, opening raises an error that says so.
class SavCases {
 public:
  // Whether a value label stands in for its value: called for each numeric value label of the
  // file before the first case is handed out.
  using LabelFilter = std::function<bool(std::string_view label)>;

  // Opens the file and reads its variables; raises the file error, or TiralError for a file that
  // is empty, no SPSS data file, or broken before its first case.
  SavCases(const std::string& path, const LabelFilter& keepLabel);
  SavCases(const SavCases&) = delete;
  SavCases& operator=(const SavCases&) = delete;
  SavCases(SavCases&&) = delete;
  SavCases& operator=(SavCases&&) = delete;
  ~SavCases();

  // The variables' names, in the file's order.
  const std::vector<std::string>& Names() const;
  // The next case's cells, one per variable, valid until the next call; false after the last.
  // Raises TiralError when the file breaks off or is damaged before its end.
  bool Next(std::vector<std::string_view>& cells);
  // The next case's cell of one variable alone, which the parse then hands over alone: for the
  // ids of a table, read before its rows. A reader reads either whole cases or the cells of one
  // variable.
  bool NextCell(std::size_t variable, std::string_view& cell);
  // How much of the file has been parsed (0..1).
  double ShareRead() const;

  struct Parse;

 private:
  // Makes sure the current batch of cases has one left to read; false after the last.
  bool NextBatch(std::size_t variable);

  std::unique_ptr<Parse> parse_;
};
