/*
 * Checks the whole field before writing, so a plain one is appended unchanged; a"b becomes "a""b".
 * The caller must add the delimiters between fields.
 */
#include "tables/csv_field.h"

void AppendCsvField(std::string& row, std::string_view field, char delimiter) {
  bool plain = true;
  for (const char byte : field) {
    plain = plain && byte != delimiter && byte != '"' && byte != '\r' && byte != '\n';
  }
  if (plain) {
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
