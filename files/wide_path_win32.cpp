/*
 * Turns a UTF-8 path into UTF-16 with two calls of the same conversion, one to measure and one to
 * fill.
 */
#include "files/wide_path.h"

#include <windows.h>

#include <climits>

#include "files/file_error.h"

std::wstring WidePath(const std::string& path) {
  // MultiByteToWideChar fails for a size of 0, which would be reported as an invalid name.
  if (path.empty()) {
    return {};
  }
  if (path.size() > INT_MAX) {
    ThrowFileError(ERROR_FILENAME_EXCED_RANGE, path);
  }
  const int size = static_cast<int>(path.size());
  const int length =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (length == 0) {
    ThrowFileError(ERROR_INVALID_NAME, path);
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
  return wide;
}
