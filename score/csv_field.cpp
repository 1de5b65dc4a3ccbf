/*
 * Appends one field to a CSV row, quoting it only when it holds the delimiter, a quote or a line
 * end: a"b becomes "a""b".
 */
#include "score/csv_field.h"

void AppendCsvField(std::string& row, std::string_view field, char delimiter) {
  const char specials[] = {delimiter, '"', '\r', '\n'};
  if (field.find_first_of(std::string_view(specials, sizeof specials)) == std::string_view::npos) {
    row.append(field);
    return;
  }
  row.push_back('"');
  for (const char byte : field) {
    if (byte == '"') {
      row.push_back('"');
    }
    row.push_back(byte);
  }
  row.push_back('"');
}
