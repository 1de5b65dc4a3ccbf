#pragma once

#include <string>
#include <string_view>

// Appends one field to a row of a CSV table (RFC 4180): as it is, or in double quotes with
// its quotes doubled when it holds the delimiter, a quote, CR or LF.
void AppendCsvField(std::string& row, std::string_view field, char delimiter);
