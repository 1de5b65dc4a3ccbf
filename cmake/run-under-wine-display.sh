#!/bin/sh
# Runs one Windows program that shows windows under Wine, on the X server DISPLAY names
# (tests/app/run_under_xvfb.sh starts one per test):
#   run-under-wine-display.sh WINE64 TEMPLATE PROGRAM [ARGUMENT...]
# A Wine server serves one prefix and keeps the display it was started with; a server started
# without one cannot create windows later. So every display session gets a prefix of its own, a
# copy of TEMPLATE (a prefix made ready at build time), and a server of its own, stopped at the
# end.
set -eu
wine64=$1
template=$2
shift 2
[ -n "${DISPLAY:-}" ] || { echo "run-under-wine-display.sh: no DISPLAY" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
  WINEPREFIX="$work/prefix" "$(dirname "$wine64")/wineserver" -k 2>/dev/null || true
  WINEPREFIX="$work/prefix" "$(dirname "$wine64")/wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
. "$(dirname "$0")/wine-prefix-copy.sh"
copy_wine_prefix "$template" "$work/prefix"

status=0
"$(dirname "$0")/run-under-wine.sh" --display "$wine64" "$work/prefix" "$@" || status=$?
exit "$status"
