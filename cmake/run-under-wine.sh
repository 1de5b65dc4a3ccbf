#!/bin/sh
# Runs one Windows program under Wine for the build and its tests:
#   run-under-wine.sh WINE64 PREFIX PROGRAM [ARGUMENT...]
# or, without a program, only gets Wine ready (creates the prefix when it is missing).
#
# The prefix is the build's own. Wine opens no window (no DISPLAY), prints none of its own
# diagnostics and installs neither Mono nor Gecko nor menu entries.
#
# Without a running wineserver every program would start one, with the Windows services behind
# it (seconds), and it would stop again when the program ends. So the first call starts one that
# stays for a minute after the last program, and starts the services with nothing attached to
# their output: a service that inherited a caller's output pipe would keep the caller (CTest,
# gtest_discover_tests) waiting until the server stops. Concurrent first calls wait for it.
set -eu
wine64=$1
export WINEPREFIX="$2"
shift 2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

wineserver="$(dirname "$wine64")/wineserver"
mkdir -p "$WINEPREFIX"
{
  flock 9
  if "$wineserver" --persistent=60 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine64" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
} 9>>"$WINEPREFIX.lock"

if [ $# -gt 0 ]; then
  exec "$wine64" "$@"
fi
