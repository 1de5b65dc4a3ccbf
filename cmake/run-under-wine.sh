#!/bin/sh
# Runs one Windows program under Wine for the build and its tests:
#   run-under-wine.sh WINE64 PREFIX PROGRAM [ARGUMENT...]
# The prefix is the build's own. Wine opens no window (no DISPLAY), prints none of its own
# diagnostics and installs neither Mono nor Gecko nor menu entries.
#
# Without a running wineserver every program would start one, with the Windows services behind
# it (two seconds and more), and it would stop again as soon as the program ends; a program
# that starts while it stops can fail to connect. So the first program starts one that stays
# for a minute after the last program ends; for the ones that follow, this call finds it running
# and returns at once.
set -eu
wine64=$1
export WINEPREFIX="$2"
shift 2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
"$(dirname "$wine64")/wineserver" --persistent=60 2>/dev/null || true
exec "$wine64" "$@"
