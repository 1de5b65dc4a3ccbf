#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/assessment.h"
#include "model/one_based_array.h"
#include "tables/column_pattern.h"
#include "tables/table_reading.h"

// What a table of answers holds: both assessments (one survey form for everything), or one
// of them (two forms, joined on the id).
enum class TableForm { BothAssessments, SelfAssessments, ExternalAssessments };

// How many answer columns a table of that form has: 72 or 36.
int AnswerCountOf(TableForm form);

// The answer a column's name stands for.
struct AnswerName {
  Assessment assessment = Assessment::SE;
  int item = 0;  // 1..36

  bool operator==(const AnswerName&) const = default;
};

// The header texts of an assessment's answer columns where the built-in names do not fit; an
// assessment with a pattern is found by it alone, one without by the built-in names.
struct ColumnPatterns {
  std::optional<ColumnPattern> se;
  std::optional<ColumnPattern> fe;
};

// The patterns the run gives a table of the form: --se-columns and --fe-columns for both
// assessments, --columns for either form. Raises TiralError, naming the option, for a malformed
// pattern or for two that fit the same header.
ColumnPatterns ColumnPatternsOf(const TableReading& reading, TableForm form);

// Reads a header name as an answer column of the form, or nothing. A pattern's assessment by
// its pattern. Else, both assessments: "SE" or "FE" and the item number. One assessment: the
// number alone, "item" and the number, or that assessment's "SE"/"FE" and the number. Letters
// in any case, one '_', '.', '-' or blank between letters and number, leading zeros, blanks
// around the whole name.
std::optional<AnswerName> AnswerNameOf(std::string_view name, TableForm form,
                                       const ColumnPatterns& patterns = {});

// Where a table keeps its id and answers, 0-based columns of its rows.
struct AnswerColumns {
  std::size_t idColumn = 0;
  std::size_t columnCount = 0;  // every row has as many columns as the header row
  bool byName = false;          // found by the header's names, not by position
  OneBasedArray<std::size_t, kItemCount> se{};
  OneBasedArray<std::size_t, kItemCount> fe{};
};

// Where the answers of a table are, from its header row's fields. With answer names in the
// header, every answer of the form must be named exactly once, wherever it stands; without
// them the answers follow the id column in item order (SE first) and end the row. The id
// column is the one named `idName`, else the first. Nothing when the fields name no answer and
// are no positional header; raises TiralError (naming the missing or doubled columns, or a
// missing id column) when the header names answers but cannot be used, also when a table of
// one assessment names the other's, and when a pattern fits no column.
std::optional<AnswerColumns> FindAnswerColumns(const std::vector<std::string_view>& header,
                                               TableForm form,
                                               const std::optional<std::string>& idName,
                                               const ColumnPatterns& patterns = {});

// How many fields of the header are answer names of the form (0: a positional header).
std::size_t CountAnswerNames(const std::vector<std::string_view>& header, TableForm form,
                             const ColumnPatterns& patterns = {});

// Which names a table of the form takes by itself, and the options that name others; for the
// message about a header row without answer columns.
std::string BuiltInNamesOf(TableForm form);
std::string PatternOptionsOf(TableForm form);
