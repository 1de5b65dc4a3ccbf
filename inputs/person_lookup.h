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

// The ids of the persons of the tables, in their order (empty ids left out), for choosing one.
// Raises TiralError as ReadPerson does for a table that cannot be used.
std::vector<std::string> ListPersonIds(const InputOptions& tables);

// The names of a table's columns that hold no answers (where an id can be), in their order.
std::vector<std::string> IdColumnsOf(const std::string& tablePath, TableForm form,
                                     const TableReading& reading);
