#pragma once

#include <optional>
#include <string>
#include <vector>

// A row of a table that answers were read from: the file's name (without folders) and the line
// the row starts on.
struct SourceRow {
  std::string file;
  long line = 0;

  bool operator==(const SourceRow&) const = default;
};

// Where the answers of one profile come from, so that its printed report can say so: a profile
// file, or a person's row of a table (one survey form holding both assessments), or their rows
// of two tables (the self-assessments first, then the external assessments).
struct AnswerSource {
  std::optional<std::string> profileFile;  // the name without folders
  std::vector<SourceRow> rows;
  std::string id;  // the person's id in the tables
  // With several raters: how many rows of the second table rate the person (its row's line is
  // then 0).
  int ratings = 0;

  bool operator==(const AnswerSource&) const = default;
};
