#!/usr/bin/env bash
# tiral --report as a script runs it: no display, no window; one PDF per profile, written whole
# or not at all, messages on standard error and the exit status the manual gives.
# Usage: report_command_test.sh EXAMPLES_FOLDER [EMULATOR...] PROGRAM
set -euo pipefail

examples=$(realpath "$1")
shift
program=("$@")
source "$(dirname "$0")/report_script.sh"

cp "$examples/profil.txt" profil.txt
mkdir other
# The same answers, but the FE sheet all 1: another profile under another name.
{ head -n 36 profil.txt; for _ in $(seq 36); do printf '1\r\n'; done; } >other/zweites.txt
printf 'abc\r\n' >kaputt.txt
labels=(--items "$examples/items.txt" --scales "$examples/skalen.txt"
  --norms "$examples/normen-dezimalpunkt.txt")

# One profile: OUT is the PDF.
run --report bericht.pdf "${labels[@]}" profil.txt
[ "$status" -eq 0 ] || fail "one profile ended with $status: $err"
[ -z "$err" ] || fail "one profile wrote to stderr: $err"
page=$(first_page bericht.pdf)
grep -q 'Profildatei: profil.txt, Normtabelle: normen-dezimalpunkt.txt' <<<"$page" ||
  fail "page 1 does not name its files: $page"
grep -q 'Korrelation: *0.81' <<<"$page" || fail "page 1 has not the example's correlation"
grep -q 'Beispielskala 1: Kontakt' <<<"$page" || fail "page 1 has not the scale names"

# Without label and norm files: the report says so.
run --report ohne.pdf profil.txt
[ "$status" -eq 0 ] || fail "a bare profile ended with $status: $err"
first_page ohne.pdf | grep -q 'Profildatei: profil.txt, ohne Normtabelle' ||
  fail "a report without norms does not say so"

# Several: OUT is a folder, made when missing; one failed profile leaves the others written.
run --report berichte "${labels[@]}" profil.txt kaputt.txt other/zweites.txt fehlt.txt
[ "$status" -eq 1 ] || fail "a failed profile ended with $status, not 1"
# The FE sheet all 1 has six equal scale means: its report is written, with r_means undefined.
expected="tiral: kaputt.txt: \"abc\" is an invalid integer
tiral: other/zweites.txt: Invalid floating point operation; the report shows r_means as undefined
tiral: fehlt.txt: File not found"
[ "$err" = "$expected" ] || fail "the failed profiles were reported as: $err"
[ "$(cd berichte && ls -A)" = "profil.pdf
zweites.pdf" ] || fail "the folder holds: $(ls -A berichte)"
first_page berichte/zweites.pdf | grep -q 'Profildatei: zweites.txt' ||
  fail "the second report does not name its profile"

# Two profiles that would give the same report name: nothing is written.
run --report doppelt profil.txt other/../profil.txt
[ "$status" -eq 2 ] || fail "a name clash ended with $status, not 2"
[ "$err" = "tiral: doppelt: 'profil.txt' and 'other/../profil.txt' would both be reported in profil.pdf" ] ||
  fail "a name clash said: $err"
[ ! -e doppelt ] || fail "a name clash made the folder"

# A norm file that cannot be read stops before any report; an earlier report stays as it was.
cp bericht.pdf before.pdf
run --report bericht.pdf --norms "$examples/normen-dezimalkomma.txt" profil.txt
[ "$status" -eq 2 ] || fail "an unreadable norm file ended with $status, not 2"
[ "$err" = "tiral: $examples/normen-dezimalkomma.txt: \"28,5\" is not a number with a decimal point, the decimal symbol of the regional settings; use --decimal-comma" ] ||
  fail "an unreadable norm file said: $err"
cmp -s bericht.pdf before.pdf || fail "the earlier report was changed"

# A report that cannot be written leaves nothing behind.
mkdir readonly
chmod 555 readonly
if [ "$(id -u)" -ne 0 ]; then
  run --report readonly/bericht.pdf profil.txt
  [ "$status" -eq 1 ] || fail "an unwritable report ended with $status, not 1"
  [ "$err" = "tiral: readonly/bericht.pdf: Access denied" ] || fail "an unwritable report said: $err"
  [ -z "$(ls -A readonly)" ] || fail "an unwritable report left: $(ls -A readonly)"
fi
chmod 755 readonly

echo "tiral --report without a display: passed"
