#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/text_decoder.h"

// What an unanswered item does to a row: makes it an error row, or leaves its scales to be
// prorated from the items answered.
enum class MissingRule { Error, Prorate };

// How the answers of a table are read, as the command line sets it: what counts as unanswered,
// where the answer columns are when the built-in names do not fit, which captions are answers,
// and the table's encoding.
struct TableReading {
  MissingRule missing = MissingRule::Error;
  // The unanswered items a scale of one assessment may have and still be prorated.
  int maxMissing = 1;
  // Codes that mean "no answer" besides an empty field (e.g. "-9"), without blanks around.
  std::vector<std::string> missingCodes;
  // Header texts with {n} (or {n:02}, {n:03}) for the item number: the SE and FE answer
  // columns of a survey export, or the answer columns of each of two forms.
  std::optional<std::string> seColumns;
  std::optional<std::string> feColumns;
  std::optional<std::string> columns;
  // A file of lines TEXT=VALUE: more captions that count as answers.
  std::string answerLabelsPath;
  // UTF-8, or Windows-1252 as German spreadsheet programs save CSV; a byte-order mark names
  // UTF-8 or UTF-16 whatever is asked.
  TextEncoding encoding = TextEncoding::Utf8;
};
