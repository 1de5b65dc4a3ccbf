#include "system/wide_path.h"

#include <windows.h>

#include <climits>

#include "system/file_error.h"

namespace {

// The longest name of one file or folder that Windows' file systems keep.
constexpr std::size_t kMaxNameLength = 255;

bool HasOverlongName(const std::wstring& path) {
  std::size_t length = 0;
  for (const wchar_t character : path) {
    length = character == L'\\' || character == L'/' ? 0 : length + 1;
    if (length > kMaxNameLength) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::wstring WidePath(const std::string& path) {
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
  // Windows itself says "invalid name" for such a name, but Wine says "not found"; checked here,
  // the operator reads the same message everywhere.
  if (HasOverlongName(wide)) {
    ThrowFileError(ERROR_FILENAME_EXCED_RANGE, path);
  }
  return wide;
}

std::string Utf8Text(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) {
    return {};
  }
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating NUL
  return utf8;
}
