/*
 * Asks about the standard error descriptor itself, so redirecting standard output changes neither
 * answer.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "system/terminal.h"

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

int StandardErrorColumns() {
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) {
    return 0;
  }
  return size.ws_col;
}
