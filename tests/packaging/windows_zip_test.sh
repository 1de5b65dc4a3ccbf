#!/usr/bin/env bash
# Builds the Windows zip from a configured cross build, unpacks it and checks what it holds: the
# programs, which run from the unpacked folder alone (no DLL beside them), the manuals as text
# with CR LF line ends, the user's manual, the licence of the report's font and the example
# files.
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

# The zip and the installer hold the same files.
expected=$(cat "$(dirname "$0")/windows_package_files.txt")
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the zip holds:"$'\n'"$actual"

# The manuals: every line ends with CR LF, the text is plain ASCII, and it is the real page;
# tiral's names a menu command with an umlaut and quotes the group report's German reasons
# ("2 × ohne Selbsteinschätzung", "weitgehend überein"), tiral-score's quotes the German labels of its SPSS files, so
# they are UTF-8 with a byte-order mark, with no other letters than those.
for manual in tiral.txt tiral-score.txt; do
  grep -q $'[^\r]$' "$root/$manual" && fail "a line of $manual does not end with CR LF"
  grep -q '^SYNOPSIS' "$root/$manual" || fail "$manual has no SYNOPSIS"
done
[ "$(head -c 3 "$root/tiral-score.txt")" = $'\xef\xbb\xbf' ] || fail "tiral-score.txt has no byte-order mark"
grep -q 'Selbsteinschätzung: Summe' "$root/tiral-score.txt" || fail "tiral-score.txt lost its umlaut"
LC_ALL=C grep -q $'[^[:print:][:space:]\xc3\xa4]' <(tail -c +4 "$root/tiral-score.txt") &&
  fail "tiral-score.txt has other characters than ASCII and the umlaut"
[ "$(head -c 3 "$root/tiral.txt")" = $'\xef\xbb\xbf' ] || fail "tiral.txt has no byte-order mark"
grep -q 'Ctrl+O Profil öffnen\.' "$root/tiral.txt" || fail "tiral.txt lost its umlaut"
LC_ALL=C grep -q $'[^[:print:][:space:]\xc3\xb6\xa4\xbc\x97]' <(tail -c +4 "$root/tiral.txt") &&
  fail "tiral.txt has other characters than ASCII and the umlaut"
# The user's manual: the pages of docs/ as Windows text (CR LF, a byte-order mark before
# umlauts), the pictures as they are; the benchmarks' page is not part of it.
docs="$(dirname "$0")/../../docs"
for page in "$root"/manual/*; do
  name=$(basename "$page")
  case $name in
    *.md)
      grep -q $'[^\r]$' "$page" && fail "a line of manual/$name does not end with CR LF"
      cmp -s <(sed $'1s/^\xef\xbb\xbf//' "$page" | tr -d '\r') "$docs/$name" ||
        fail "manual/$name is not the text of docs/$name"
      ;;
    *) cmp -s "$page" "$docs/$name" || fail "manual/$name differs from docs/$name" ;;
  esac
done
[ "$(head -c 3 "$root/manual/window.md")" = $'\xef\xbb\xbf' ] ||
  fail "manual/window.md, with its umlauts, has no byte-order mark"
grep -q $'[^\r]$' "$root/DejaVu-fonts-licence.txt" && fail "a line of the licence does not end with CR LF"
grep -q 'Bitstream Vera' "$root/DejaVu-fonts-licence.txt" || fail "the font licence is not the real one"

# The programs run alone from the unpacked folder; tiral-score scores the example that comes
# with it.
version=$(cd "$root" && "$@" ./tiral.exe --version)
[ "$version" = 'tiral 1.0.0' ] || fail "tiral.exe --version says: $version"
version=$(cd "$root" && "$@" ./tiral-score.exe --version)
[ "$version" = $'tiral-score 1.0.0' ] || [ "$version" = $'tiral-score 1.0.0\r' ] ||
  fail "--version says: $version"
(cd "$root/examples" && "$@" ../tiral-score.exe --norms normen-dezimalpunkt.txt \
  --decimal-point profil.txt) | grep -q $'^profil.txt,32,' || fail "the example was not scored"
echo "ok: $(basename "$zip")"
