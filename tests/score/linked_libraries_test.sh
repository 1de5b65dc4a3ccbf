#!/usr/bin/env bash
# Checks the libraries a program links, directly (NEEDED) and through them (ldd), against the
# C and C++ runtimes it may use, and ReadStat for SPSS data files with the compression library it
# brings; anything else (Qt, X11, xcb, GL, a toolkit) fails the test.
# Usage: linked_libraries_test.sh <program>
set -euo pipefail

program=$1
allowed='^(libstdc\+\+|libm|libgcc_s|libc|ld-linux[-a-z0-9_]*|linux-vdso|libasan|libubsan|libreadstat|libz)\.so'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no NEEDED entries in $program"
echo "NEEDED:"
echo "$needed"
while read -r library; do
  grep -Eq "$allowed" <<<"$library" || fail "$program needs $library"
done <<<"$needed"

resolved=$(ldd "$program" | awk '{print $1}')
echo "ldd:"
echo "$resolved"
while read -r library; do
  library=$(basename "$library")
  grep -Eq "$allowed" <<<"$library" || fail "$program loads $library"
done <<<"$resolved"
echo "only runtime libraries"
