#pragma once

#include <string>
#include <string_view>
#include <vector>

// One record of a CSV table as the reading rules define it, written independently of the
// reader, byte by byte and with the whole input at hand.
struct ReferenceRecord {
  std::vector<std::string> fields;
  long line = 0;
  bool unclosedQuote = false;
  bool strayQuote = false;

  bool operator==(const ReferenceRecord&) const = default;
};

// The records of a CSV table: empty lines are none; LF, CR LF and a lone CR end a record and
// count as one line each, also inside a quoted field; a field that starts with a quote runs to
// the next single quote ("" stands for one), and bytes after it up to the delimiter or line
// end are taken as they are (a stray quote), as is a quote inside an unquoted field; a quoted
// field that reaches the end of the input ends the record unclosed.
std::vector<ReferenceRecord> ReferenceCsv(std::string_view bytes, char delimiter);
