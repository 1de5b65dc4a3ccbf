#pragma once

#include <string>

// Whether every byte of the file is UTF-8 text, as tables are read unless told otherwise; also
// true for a file that starts with a UTF-16 byte-order mark, which is read by its mark whatever
// encoding is asked for. Raises the file error when the file cannot be read.
bool ReadsAsUtf8(const std::string& path);
