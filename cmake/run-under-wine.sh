#!/bin/sh
# Runs one Windows program under Wine for the build and its tests:
#   run-under-wine.sh [--display] WINE64 PREFIX PROGRAM [ARGUMENT...]
# or, without a program, only gets Wine ready (creates the prefix when it is missing).
#
# The prefix is the build's own. Wine opens no window (no DISPLAY; with --display, on the X
# server DISPLAY names, whose session has a prefix of its own: run-under-wine-display.sh),
# prints none of its own diagnostics (but the one below) and installs neither Mono nor Gecko
# nor menu entries.
#
# Without a running wineserver every program would start one, with the Windows services behind
# it (seconds), and it would stop again when the program ends. So the first call starts one that
# stays for a minute after the last program, and starts the services with nothing attached to
# their output: a service that inherited a caller's output pipe would keep the caller (CTest,
# gtest_discover_tests) waiting until the server stops. Concurrent first calls wait for it.
#
# Now and then (about twice in ten thousand starts here) Wine finds the address of the
# shared user data taken when a process starts, and gives up before the program runs. That is
# told by its own error line; the start is then tried again, as the program has not read or
# written anything yet. So Wine's error lines of that kind are on, all its others off, and the
# program's standard error goes through a file, passed on once the start has succeeded.
set -eu
if [ "$1" = --display ]; then
  shift
else
  unset DISPLAY
fi
unset WAYLAND_DISPLAY
wine64=$1
export WINEPREFIX="$2"
shift 2
export WINEDEBUG=-all,err+virtual
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
# A Qt program without a console of its own (Wine gives it the caller's pipes) would send its
# messages and a test's results to the debugger; Wine hands WINEQT_* variables on as QT_*.
export WINEQT_FORCE_STDERR_LOGGING=1

wineserver="$(dirname "$wine64")/wineserver"
mkdir -p "$WINEPREFIX"
{
  flock 9
  if "$wineserver" --persistent=60 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine64" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
} 9>>"$WINEPREFIX.lock"

[ $# -gt 0 ] || exit 0

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for attempt in 1 2 3; do
  status=0
  "$wine64" "$@" 2>"$errors" || status=$?
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 3 ] ||
    ! grep -q "^err:virtual:.*failed to map the shared user data" "$errors"; then
    break
  fi
done
cat "$errors" >&2
exit "$status"
