#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/assessment.h"
#include "model/tables.h"

// One answer sheet as a row of a table of that assessment's answers (a paper sheet typed in).
struct SheetRow {
  Assessment assessment = Assessment::SE;
  std::string id;
  // The rater's perspective, for the FE sheet; it goes into the table's perspective column.
  std::string perspective;
  // kUnanswered for an item without an answer: its field stays empty.
  AnswerValues values;
};

// The header of a table this tool starts: the id, for the FE sheet the perspective, then the
// answers, "Kennung,Perspektive,FE1,...,FE36" or "Kennung,SE1,...,SE36".
inline constexpr std::string_view kIdColumnName = "Kennung";
inline constexpr std::string_view kPerspectiveColumnName = "Perspektive";

// What a table holds that a sheet's row is to be appended to.
struct SheetTable {
  // A file that does not exist, or holds nothing, becomes a new table.
  bool exists = false;
  // Whether a perspective has a column to go to (the FE sheet: always in a new table).
  bool perspectiveColumn = false;
  // The perspectives its rows name, each as first written (letter case aside), in that order.
  std::vector<std::string> perspectives;
  // The rows below the header.
  long rows = 0;
};

// Reads the table at `path` as a table of the sheet's assessment is read: the answer columns
// by their names in the header (or in order after the id), the id column called "Kennung" or
// "id" (else the first), the perspective column called "Perspektive" (letter case aside), the
// delimiter and the encoding (UTF-8 where the bytes are, else Windows-1252). Raises TiralError
// naming the file when no row of that sheet can be appended to it: its header does not fit the
// sheet (the other assessment's columns, or both), it is an SPSS data file or UTF-16, or it
// cannot be read.
SheetTable ReadSheetTable(const std::string& path, Assessment assessment);

// Appends the sheet as one row to the table at `path`, its fields in the header's order (other
// columns left empty), in the table's own delimiter, line ends and encoding; a new table gets
// the header above. The file is replaced in one step (AtomicFileWriter), so a failed append
// leaves it as it was. Raises TiralError as ReadSheetTable does, and when the id (or, where the
// table has a perspective column, the perspective) is empty, when a character of them has no
// byte in a Windows-1252 table, or when the id has a row already in a table of self-assessments
// (which holds one row a person). Returns the line the row starts on.
long AppendSheetRow(const std::string& path, const SheetRow& row);
