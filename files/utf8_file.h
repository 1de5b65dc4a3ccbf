#pragma once

#include <optional>
#include <string>

// Whether every byte of the file is UTF-8 text, as tables are read unless told otherwise; also
// true for a file that starts with a UTF-16 byte-order mark, which is read by its mark whatever
// encoding is asked for. Raises the file error when the file cannot be read.
bool ReadsAsUtf8(const std::string& path);

// The first character beyond ASCII of a file that is UTF-8 throughout, and the line it is on.
struct Utf8Character {
  long line = 1;
  std::string bytes;
};

// What tells a UTF-8 file asked to be read as Windows-1252, where its umlauts would turn into
// two characters each ("ü" into "Ã¼"): its first character beyond ASCII. Nothing when a byte is
// no UTF-8, when there is no character beyond ASCII (which reads alike either way), or when a
// byte-order mark names the encoding itself. Reading stops at the first byte that is no UTF-8,
// so a Windows-1252 file is told at its first umlaut. Raises the file error.
std::optional<Utf8Character> FirstBeyondAsciiOfUtf8(const std::string& path);
