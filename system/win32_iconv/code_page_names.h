#pragma once

#include <optional>
#include <string_view>

// The Windows code page an iconv name stands for ("UTF-8", "windows-1252", "CP1252",
// "ISO-8859-15", "IBM850", "US-ASCII", ...), whatever the letters' case; none for a name it does
// not know.
std::optional<unsigned> CodePageOfName(std::string_view name);

// The code pages with a name of their own beside the ones known by number.
inline constexpr unsigned kUtf8CodePage = 65001;
inline constexpr unsigned kUsAsciiCodePage = 20127;
