#pragma once

#include <string>

// Paths are UTF-8 inside the program; the Windows API takes them as UTF-16 (Windows only).
// Raises "Invalid filename" for a path that is no UTF-8 text, or one with a name longer than
// 255 UTF-16 units, as no file can have such a name.
std::wstring WidePath(const std::string& path);

// A text the Windows API gave as UTF-16 (NUL-terminated), as UTF-8 (Windows only).
std::string Utf8Text(const wchar_t* text);
