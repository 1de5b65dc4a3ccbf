#!/usr/bin/env bash
# Builds the Windows zip from a configured cross build, unpacks it and checks what it holds: the
# program, which runs from the unpacked folder alone (no DLL beside it), the manual as text with
# CR LF line ends, and the example files.
# Usage: windows_zip_test.sh <build folder> EMULATOR...
set -euo pipefail

build=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G ZIP -B "$work/package" >/dev/null)
zip=$(find "$work/package" -maxdepth 1 -name 'tiral-*-win64.zip')
[ -n "$zip" ] || fail "no zip written"
cmake -E chdir "$work" cmake -E tar xf "$zip"
root=$(find "$work" -maxdepth 1 -type d -name 'tiral-*-win64')

expected="examples/fremd.csv
examples/items.txt
examples/normen-dezimalkomma.txt
examples/normen-dezimalpunkt.txt
examples/profil.txt
examples/selbst.csv
examples/skalen.txt
examples/umfrage.csv
tiral-score.exe
tiral-score.txt"
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the zip holds:"$'\n'"$actual"

# The manual: every line ends with CR LF, the text is plain ASCII, and it is the real page.
grep -q $'[^\r]$' "$root/tiral-score.txt" && fail "a line of the manual does not end with CR LF"
LC_ALL=C grep -q '[^[:print:][:space:]]' "$root/tiral-score.txt" && fail "the manual is not ASCII"
grep -q '^SYNOPSIS' "$root/tiral-score.txt" || fail "the manual has no SYNOPSIS"

# The program runs alone from the unpacked folder and scores the example that comes with it.
version=$(cd "$root" && "$@" ./tiral-score.exe --version)
[ "$version" = $'tiral-score 1.0.0' ] || [ "$version" = $'tiral-score 1.0.0\r' ] ||
  fail "--version says: $version"
(cd "$root/examples" && "$@" ../tiral-score.exe --norms normen-dezimalpunkt.txt \
  --decimal-point profil.txt) | grep -q $'^profil.txt,32,' || fail "the example was not scored"
echo "ok: $(basename "$zip")"
