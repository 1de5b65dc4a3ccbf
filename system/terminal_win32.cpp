#include <io.h>
#include <windows.h>

#include <cstdio>

#include "system/terminal.h"

namespace {

HANDLE StandardError() {
  return ::GetStdHandle(STD_ERROR_HANDLE);
}

}  // namespace

// A console, not a file or the NUL device (which _isatty also takes for a terminal), and one
// that understands the sequence erasing the progress line: consoles since Windows 10 do once
// asked to.
bool StandardErrorIsTerminal() {
  if (_isatty(_fileno(stderr)) == 0) {
    return false;
  }
  DWORD mode = 0;
  if (::GetConsoleMode(StandardError(), &mode) == 0) {
    return false;
  }
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(StandardError(), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

int StandardErrorColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(StandardError(), &info) == 0) {
    return 0;
  }
  return info.srWindow.Right - info.srWindow.Left + 1;
}
