#pragma once

#include <string>
#include <string_view>

// Appends Windows-1252 text as UTF-8. Every byte is a character: the five that the code page
// leaves undefined (81, 8D, 8F, 90, 9D) become the control characters of the same number, as
// Windows' own conversion makes them.
void AppendWindows1252(std::string_view bytes, std::string& out);
