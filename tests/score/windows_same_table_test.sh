#!/usr/bin/env bash
# tiral-score.exe under Wine writes the same table as tiral-score on Linux for the same files
# and options, byte for byte, except that every row ends with CR LF instead of LF; the exit
# status is the same too. Regional settings: Wine takes them from LANG, as Linux does.
# Usage: windows_same_table_test.sh LINUX_PROGRAM WINDOWS_PROGRAM EMULATOR... -- EXAMPLES FIXTURES
set -euo pipefail

linux=$1
windows=$2
shift 2
emulator=()
while [ "$1" != "--" ]; do
  emulator+=("$1")
  shift
done
examples=$2
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# compare NAME LOCALE ARGUMENT... : runs both in the examples folder, compares the tables.
compare() {
  local name=$1 locale=$2 linux_status=0 windows_status=0
  shift 2
  (cd "$examples" && LANG=$locale LC_ALL=$locale "$linux" "$@") \
    >"$work/$name.linux" 2>"$work/$name.linux.err" || linux_status=$?
  (cd "$examples" && LANG=$locale LC_ALL=$locale "${emulator[@]}" "$windows" "$@") \
    >"$work/$name.windows" 2>"$work/$name.windows.err" || windows_status=$?
  local problem=""
  if [ "$linux_status" != "$windows_status" ]; then
    problem="exit status $linux_status on Linux, $windows_status on Windows"
  elif [ ! -s "$work/$name.linux" ]; then
    # Stopped before the table: the same message, and no table on Windows either.
    if [ -s "$work/$name.windows" ]; then
      problem="a table on Windows only"
    elif ! sed 's/\r$//' "$work/$name.windows.err" | cmp -s - "$work/$name.linux.err"; then
      problem="the messages differ"
    fi
  elif grep -q $'[^\r]$' "$work/$name.windows" || grep -q $'^$' "$work/$name.windows"; then
    problem="a row of the Windows table does not end with CR LF"
  elif ! sed 's/\r$//' "$work/$name.windows" | cmp -s - "$work/$name.linux"; then
    problem="the tables differ"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem" >&2
    diff <(sed 's/\r$//' "$work/$name.windows") "$work/$name.linux" | head -5 >&2 || true
    cat "$work/$name.windows.err" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name ($(wc -l <"$work/$name.linux") rows, exit status $linux_status)"
  fi
}

compare decimal-point C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point profil.txt
compare decimal-comma-semicolon C.UTF-8 --norms normen-dezimalkomma.txt --decimal-comma \
  --delimiter ';' profil.txt
compare german-settings de_DE.UTF-8 --norms normen-dezimalkomma.txt profil.txt
compare english-settings en_US.UTF-8 --norms normen-dezimalpunkt.txt profil.txt
compare files-that-are-no-profiles C.UTF-8 --norms normen-dezimalpunkt.txt profil.txt \
  items.txt skalen.txt missing.txt
compare survey-table C.UTF-8 --norms normen-dezimalpunkt.txt --table \
  "$fixtures/survey.csv"
compare norms-of-the-other-settings en_US.UTF-8 --norms normen-dezimalkomma.txt profil.txt
compare survey-export-by-names de_DE.UTF-8 --norms normen-dezimalkomma.txt --table umfrage.csv \
  --id Kennung
compare two-forms C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point --self selbst.csv \
  --other fremd.csv --id Kennung
# Answer columns by pattern, captions in any case and after codes, another wording's labels.
compare answer-patterns C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point --table \
  "$fixtures/layouts_limesurvey.csv" --se-columns 'SE[SQ{n:03}]' --fe-columns 'FE[SQ{n:03}]'
compare answer-labels C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point --table \
  "$fixtures/layouts_other_wording.csv" --id Kennung --answer-labels \
  "$fixtures/layouts_labels.txt"
compare coded-captions C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point --table \
  "$fixtures/layouts_coded_captions.csv"
# One export in the encodings survey tools and spreadsheets save, and refused without the
# option it needs.
compare export-in-windows-1252 C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point \
  --table "$fixtures/export_cp1252.csv" --id Kennung --encoding cp1252
compare export-in-utf-16 C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point \
  --table "$fixtures/export_utf16le.csv" --id Kennung
compare export-not-utf-8 C.UTF-8 --norms normen-dezimalpunkt.txt --decimal-point \
  --table "$fixtures/export_cp1252.csv" --id Kennung
# Names with umlauts, on the command line and in the folder of the files.
umlauts="$work/Prüfung"
mkdir "$umlauts"
cp "$examples/profil.txt" "$umlauts/Größe.txt"
cp "$examples/normen-dezimalpunkt.txt" "$umlauts/normen.txt"
compare umlauts C.UTF-8 --norms "$umlauts/normen.txt" --decimal-point "$umlauts/Größe.txt"
cp "$fixtures/survey.csv" "$umlauts/Befragte im März.csv"
compare umlauts-table C.UTF-8 --norms "$umlauts/normen.txt" --decimal-point --table \
  "$umlauts/Befragte im März.csv"
compare table-is-a-folder C.UTF-8 --norms "$umlauts/normen.txt" --decimal-point --table \
  "$umlauts"

# The table through the atomic save (-o) instead of standard output.
(cd "$examples" && "${emulator[@]}" "$windows" --norms normen-dezimalpunkt.txt --decimal-point \
  -o "$work/saved.csv" profil.txt)
if ! cmp -s "$work/saved.csv" "$work/decimal-point.windows"; then
  echo "FAIL saved-table: the file differs from standard output" >&2
  failures=$((failures + 1))
else
  echo "ok   saved-table"
fi

# The group's summary (rows ending as the table's) and norms made from it (CR LF on both, as
# every file the program writes for the window), with German settings.
for system in linux windows; do
  program=("$linux")
  [ "$system" = windows ] && program=("${emulator[@]}" "$windows")
  (cd "$examples" && LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "${program[@]}" \
    --norms normen-dezimalkomma.txt --table umfrage.csv --id Kennung --delimiter ';' \
    --summary "$work/summary-$system.csv" >/dev/null &&
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "${program[@]}" --make-norms "$work/norms-$system.txt" \
      --table umfrage.csv --id Kennung 2>/dev/null)
done
if [ ! -s "$work/summary-linux.csv" ] ||
  ! sed 's/\r$//' "$work/summary-windows.csv" | cmp -s - "$work/summary-linux.csv"; then
  echo "FAIL summary: the summaries differ" >&2
  failures=$((failures + 1))
elif [ ! -s "$work/norms-linux.txt" ] ||
  ! cmp -s "$work/norms-windows.txt" "$work/norms-linux.txt"; then
  echo "FAIL made-norms: the norm files differ" >&2
  failures=$((failures + 1))
else
  echo "ok   summary and made-norms"
fi

[ "$failures" -eq 0 ]
