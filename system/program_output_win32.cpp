#include <windows.h>

#include <climits>
#include <cstdio>
#include <utility>

#include "system/program_output.h"

namespace {

// The console of the program that started this one, opened on first use; none when the program
// was started from the desktop.
HANDLE StartingConsole() {
  static const HANDLE console = [] {
    if (::AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
      return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

bool Redirected(DWORD stream) {
  const HANDLE handle = ::GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

std::wstring WideText(const std::string& text) {
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

// A console takes the text as UTF-16; a file or a pipe gets the bytes as they are.
void Write(DWORD stream, const std::string& text) {
  if (text.empty() || text.size() > INT_MAX) {
    return;
  }
  const HANDLE handle = Redirected(stream) ? ::GetStdHandle(stream) : StartingConsole();
  if (handle == INVALID_HANDLE_VALUE) {
    return;
  }
  DWORD written = 0;
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode) != 0) {
    const std::wstring wide = WideText(text);
    ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

}  // namespace

void AttachStartingConsole() {
  for (const auto& [stream, file] :
       {std::pair{STD_OUTPUT_HANDLE, stdout}, std::pair{STD_ERROR_HANDLE, stderr}}) {
    if (!Redirected(stream) && StartingConsole() != INVALID_HANDLE_VALUE) {
      static_cast<void>(std::freopen("CONOUT$", "w", file));
    }
  }
}

void WriteProgramOutput(const std::string& standardOutput, const std::string& standardError) {
  Write(STD_OUTPUT_HANDLE, standardOutput);
  Write(STD_ERROR_HANDLE, standardError);
}
