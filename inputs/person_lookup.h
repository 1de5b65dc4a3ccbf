#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inputs/input_options.h"
#include "model/answer_source.h"
#include "model/tables.h"
#include "tables/answer_columns.h"

// One person's answers found in a table (or the two forms), with where they stand.
struct FoundPerson {
  AnswerValues seValues;
  AnswerValues feValues;
  AnswerSource source;
};

// The answers of the person with this id (blanks around it ignored, compared in NFC as the
// tables compare ids) in the tables the options name, read by the same rules as a whole group.
// Raises TiralError: a table that cannot be used (naming its file), no person with the id, or
// the row's own error (an answer that cannot be read, the id named twice, no external
// assessment, ...).
FoundPerson ReadPerson(const InputOptions& tables, std::string_view id);

// One row of the external assessments that rates a person (--raters): what the window lists
// to choose one.
struct RaterRow {
  long line = 0;
  // As the table names it; empty without a perspective column, and for a row that cannot be
  // opened.
  std::string perspective;
  // Why the row cannot be opened; empty when it can.
  std::string error;

  bool operator==(const RaterRow&) const = default;
};

// The rows of the external assessments that rate the person with this id, in the order of the
// table, with the options' --raters and --perspective. Raises TiralError as ReadPerson does: a
// table that cannot be used, no person with the id, or the person's own error (no
// self-assessment, named twice among the self-assessments, ...).
std::vector<RaterRow> ListRaters(const InputOptions& tables, std::string_view id);

// The person's self-assessment, and as the external assessment the answers of their rater
// number `rater` (from 1, in the order of ListRaters). Raises TiralError as ListRaters does,
// and for a number that names no rater or a rater's row that cannot be opened.
FoundPerson ReadRater(const InputOptions& tables, std::string_view id, int rater);

// The ids of the persons of the tables, in their order (empty ids left out), for choosing one.
// Raises TiralError as ReadPerson does for a table that cannot be used.
std::vector<std::string> ListPersonIds(const InputOptions& tables);

// The names of a table's columns that hold no answers (where an id can be), in their order.
std::vector<std::string> IdColumnsOf(const std::string& tablePath, TableForm form,
                                     const TableReading& reading);
