#pragma once

#include <optional>
#include <string>
#include <string_view>

// Appends Windows-1252 text as UTF-8. Every byte is a character: the five that the code page
// leaves undefined (81, 8D, 8F, 90, 9D) become the control characters of the same number, as
// Windows' own conversion makes them.
void AppendWindows1252(std::string_view bytes, std::string& out);

// UTF-8 text as Windows-1252, for writing into a file of that encoding: the byte of each
// character, as AppendWindows1252 reads it back. Nothing when a character has no byte there, or
// the text is no UTF-8.
std::optional<std::string> Windows1252Of(std::string_view utf8);
