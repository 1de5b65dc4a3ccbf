#!/usr/bin/env bash
# Runs one battery of commands (scripts/same-outputs.battery) with the tiral-score and tiral of
# two builds and compares what they wrote, byte for byte: standard output, standard error and
# exit status of each command, the list of files it left, every text output as it is, every
# SPSS file (.sav) as its bytes with the creation time masked plus readstat's CSV and metadata
# of it, every PDF as its pdftotext -layout text (the "Erstellt:" date masked), pdfinfo and
# pdffonts. Prints each difference as a shortened unified diff.
#
#   scripts/same-outputs.sh [--jobs N] [--keep] [--source TREE] [--only REGEX] OLD_BUILD NEW_BUILD
#     OLD_BUILD, NEW_BUILD  CMake build folders, each with tiral-score and tiral (score/tiral-score
#                           and app/tiral, or found below the folder)
#     --jobs N              commands run side by side (default 6)
#     --keep                keep the scratch folder (it is kept anyway when something differs)
#     --source TREE         the source tree whose examples and fixtures are the inputs (default:
#                           the tree of this script); both builds get the very same inputs
#     --only REGEX          run only the commands whose text matches REGEX (grep -E)
#
# Exit status: 0 all the same, 1 something differs, 2 the comparison itself could not be made.
#
# Both sides run in turn in one scratch path, each command in a fresh folder of its own with a
# copy of the inputs as ex/ (examples), fx/ (score fixtures), ff/ (file fixtures), fa/ (app
# fixtures) and gen/ (inputs made here), with LANG=LC_ALL=C.UTF-8, TZ=UTC, no display and an
# empty HOME, so paths, messages and settings are the same for both.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
battery="$here/same-outputs.battery"
source_tree=$(cd "$here/.." && pwd)
jobs=6
keep=no
only=
usage() { sed -n '9,18p' "$0" | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift ;;
    --keep) keep=yes ;;
    --source) source_tree=$(cd "$2" && pwd) || exit 2; shift ;;
    --only) only="$2"; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "same-outputs: unknown option: $1" >&2; usage >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
[ $# -eq 2 ] || { usage >&2; exit 2; }

for tool in pdftotext pdfinfo pdffonts readstat extract_metadata timeout; do
  command -v "$tool" >/dev/null ||
    { echo "same-outputs: $tool is missing (poppler-utils, readstat)" >&2; exit 2; }
done

# The program NAME of build folder $1: at its usual place, else the one executable of that name
# below the folder (the build's layout may move).
find_program() {
  local build=$1 name=$2 usual=$3 found
  if [ -x "$build/$usual" ]; then
    echo "$build/$usual"
    return
  fi
  found=$(find "$build" -type f -name "$name" -perm -u+x -not -path '*/CMakeFiles/*')
  if [ -z "$found" ] || [ "$(wc -l <<<"$found")" -ne 1 ]; then
    echo "same-outputs: no single $name in $build" >&2
    exit 2
  fi
  echo "$found"
}
for build in "$1" "$2"; do
  [ -d "$build" ] || { echo "same-outputs: no build folder $build" >&2; exit 2; }
done
old_build=$(cd "$1" && pwd)
new_build=$(cd "$2" && pwd)
old_score=$(find_program "$old_build" tiral-score score/tiral-score)
old_tiral=$(find_program "$old_build" tiral app/tiral)
new_score=$(find_program "$new_build" tiral-score score/tiral-score)
new_tiral=$(find_program "$new_build" tiral app/tiral)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/same-outputs.XXXXXX")
work="$scratch/w"
# shellcheck disable=SC2317 # called by the trap
finish() {
  if [ "$keep" = yes ]; then
    echo "scratch folder kept: $scratch"
  else
    rm -rf "$scratch"
  fi
}
trap finish EXIT

# --- the inputs, made once and copied into every command's folder on both sides -------------

# Where the inputs come from in the source tree (update here when the fixtures move).
input_folders=(ex=examples fx=tests/score/fixtures ff=tests/files/fixtures fa=tests/app/fixtures)

# 72 answer columns named SE1..SE36, FE1..FE36 after the id column NAME, with delimiter D.
answer_header() {
  local name=$1 d=$2 sheet item
  printf '%s' "$name"
  for sheet in SE FE; do for item in $(seq 36); do printf '%s%s%s' "$d" "$sheet" "$item"; done; done
  printf '\n'
}

# Rows of a table with delimiter D in which every answer is A, one per id.
same_answer_rows() {
  local d=$1 a=$2 id
  shift 2
  for id in "$@"; do
    printf '%s' "$id"
    for _ in $(seq 72); do printf '%s%s' "$d" "$a"; done
    printf '\n'
  done
}

# ReadStat's own conversion of the CSV file $1 (commas, a header row) into the .sav $2: its first
# $3 columns string variables, the others numeric ones with the JSON members $4 (labels, missing
# values), if any.
to_sav() {
  local csv=$1 sav=$2 strings=$3 extra=${4:+, $4}
  head -n 1 "$csv" | tr -d '\r' | awk -F, -v strings="$strings" -v extra="$extra" '{
      printf "{\"type\": \"SPSS\", \"variables\": ["
      for (k = 1; k <= NF; k++)
        printf "%s{\"type\": \"%s\", \"name\": \"%s\"%s}", (k > 1 ? ", " : ""),
          (k <= strings ? "STRING" : "NUMERIC"), $k, (k <= strings ? "" : extra)
      print "]}"
    }' >"$sav.json"
  readstat "$csv" "$sav.json" "$sav" >"$sav.log" 2>&1 || { cat "$sav.log" >&2; exit 2; }
  rm "$sav.json" "$sav.log"
}

make_inputs() {
  local into=$1 entry
  mkdir -p "$into"
  for entry in "${input_folders[@]}"; do
    [ -d "$source_tree/${entry#*=}" ] ||
      { echo "same-outputs: no folder ${entry#*=} in $source_tree" >&2; exit 2; }
    cp -r "$source_tree/${entry#*=}" "$into/${entry%%=*}"
  done
  local ex="$into/ex" fx="$into/fx" gen="$into/gen"
  mkdir -p "$gen"

  # A folder of profile files: the example, one with the FE sheet all 1, unreadable ones, six
  # equal SE sums (r undefined), an empty file and one with a line too few.
  mkdir "$gen/profile"
  cp "$ex/profil.txt" "$gen/profile/profil.txt"
  { head -n 36 "$ex/profil.txt"; for _ in $(seq 36); do printf '1\r\n'; done; } \
    >"$gen/profile/zweites.txt"
  printf 'abc\r\n' >"$gen/profile/kaputt.txt"
  cp "$fx/equal_se_sums.txt" "$gen/profile/gleich.txt"
  : >"$gen/profile/leer.txt"
  head -n 71 "$ex/profil.txt" >"$gen/profile/kurz.txt"
  printf 'ex/profil.txt\ngen/profile/zweites.txt\n\nfehlt.txt\ngen/profile\n' >"$gen/paths.txt"

  # Norms made from a group: every digit kept in the file.
  { printf '30.166666666666668\n3.600925806881706\n'; sed -n '3,24p' "$ex/normen-dezimalpunkt.txt"; } \
    >"$gen/gemacht.txt"

  # Gaps in the survey export: T02 lacks SE30 and FE21 (coded -9), T03 two items of scale 4,
  # T04 three of them and FE1 coded -99, T05 SE1 as blanks.
  awk -F';' -v OFS=';' '
    $2 == "T02" { $33 = ""; $60 = "-9" }
    $2 == "T03" { $32 = ""; $33 = " " }
    $2 == "T04" { $32 = ""; $33 = ""; $34 = ""; $40 = "-99" }
    $2 == "T05" { $4 = "  " }
    1' "$ex/umfrage.csv" >"$gen/luecken.csv"
  # The same in two forms: SE30 missing for T02 in the self form, FE2 -9 for T03 in the other.
  awk -F, -v OFS=, '$1 == "T02" { $31 = "" } 1' "$ex/selbst.csv" >"$gen/selbst-luecken.csv"
  awk -F, -v OFS=, '$1 == "T03" { $4 = "-9" } 1' "$ex/fremd.csv" >"$gen/fremd-luecken.csv"

  # Ids from someone else's file, clashing report names, ids twice or empty, bad rows.
  {
    answer_header id ,
    same_answer_rows , 3 '../x' 'a/b' '"C:\x"' 'CON' 'nul.txt' 'x.' '" y "' \
      "$(printf 'a%.0s' $(seq 400))" "$(printf '"t\tb\x01"')" '""' 'Müller'
  } >"$gen/ids.csv"
  { answer_header Kennung ';'; same_answer_rows ';' 2 Meier Müller MÜLLER; } >"$gen/case.csv"
  { answer_header Kennung ';'; same_answer_rows ';' 2 P/17 P_17; } >"$gen/clean.csv"
  {
    answer_header id ,
    same_answer_rows , 4 P01 P02 P01 '' ' P03 '
    same_answer_rows , 'Trifft voll zu' P04
    same_answer_rows , '4 - Trifft voll zu' P05
    same_answer_rows , 'trifft  ZU' P06
    same_answer_rows , '3 - Trifft voll zu' P07
    same_answer_rows , 7 P08
    printf 'P09,1,2,3\n'
    same_answer_rows , 'vielleicht' P10
  } >"$gen/rows.csv"

  # Encodings: an odd number of bytes of UTF-16, bytes that are no UTF-8 after the last row.
  head -c -1 "$fx/export_utf16le.csv" >"$gen/odd-utf16.csv"
  { cat "$ex/umfrage.csv"; printf 'Ende \xfc\n'; } >"$gen/not-utf8.csv"

  # Answer label files that stop the run.
  printf 'Stimme voll zu=4\nkein Gleichheitszeichen\n' >"$gen/labels-line.txt"
  printf 'Stimme voll zu=5\n' >"$gen/labels-value.txt"
  printf '17=4\n' >"$gen/labels-number.txt"
  printf 'Stimme zu=4\nstimme  ZU=3\n' >"$gen/labels-twice.txt"
  printf 'Trifft zu=4\n' >"$gen/labels-caption.txt"

  # Several raters: both tables sorted by id (read along with their person), one rater's row
  # that cannot be read.
  { head -n 1 "$ex/selbst.csv"; tail -n +2 "$ex/selbst.csv" | LC_ALL=C sort; } \
    >"$gen/selbst-sortiert.csv"
  { head -n 1 "$ex/fremd-mehrere.csv"; tail -n +2 "$ex/fremd-mehrere.csv" | LC_ALL=C sort; } \
    >"$gen/fremd-mehrere-sortiert.csv"
  awk -F';' -v OFS=';' 'NR == 4 { $5 = "9" } 1' "$ex/fremd-mehrere.csv" \
    >"$gen/fremd-mehrere-kaputt.csv"

  # A larger group of 150 made-up persons (answers drawn with a fixed seed, a tendency per
  # person so that the scales correlate), one person alone, and the group as two forms.
  awk -v OFS=, 'BEGIN {
      srand(26)
      printf "id"; for (s = 0; s < 2; s++) for (i = 1; i <= 36; i++) printf ",%s%d", s ? "FE" : "SE", i
      printf "\n"
      for (p = 1; p <= 150; p++) {
        lean = rand() * 2 - 1
        printf "G%03d", p
        for (k = 0; k < 72; k++) {
          a = int(2.5 + lean + (rand() - 0.5) * 3 + 0.5); if (a < 1) a = 1; if (a > 4) a = 4
          printf ",%d", a
        }
        printf "\n"
      }
    }' >"$gen/gruppe.csv"
  head -n 2 "$gen/gruppe.csv" >"$gen/eine.csv"
  { printf 'id'; for i in $(seq 36); do printf ',A%s' "$i"; done; printf '\n'; } >"$gen/gs.csv"
  cp "$gen/gs.csv" "$gen/gf.csv"
  tail -n +2 "$gen/gruppe.csv" | cut -d, -f1-37 >>"$gen/gs.csv"
  tail -n +2 "$gen/gruppe.csv" | cut -d, -f1,38-73 | sort -r >>"$gen/gf.csv"

  # SPSS data files written by ReadStat's own tool: the plain survey export (string ids,
  # numeric answers), compressed whole and renamed .sav; the two forms and several raters;
  # answers coded 0..3 labelled with the captions, -9 declared missing, blanks system-missing.
  cp "$fx/layouts_plain.csv" "$gen/survey.csv"
  to_sav "$gen/survey.csv" "$gen/survey.sav" 1
  readstat "$gen/survey.sav" "$gen/survey.zsav" >"$gen/zsav.log" 2>&1 ||
    { cat "$gen/zsav.log" >&2; exit 2; }
  mv "$gen/survey.zsav" "$gen/survey-z.sav"
  local form texts
  for form in selbst fremd-mehrere; do
    texts=1
    [ "$form" = selbst ] || texts=2
    {
      head -n 1 "$ex/$form.csv" | tr ';' , | cut -d, -f1-"$texts" | tr -d '\n'
      printf ',item_%02d' $(seq 36)
      printf '\n'
      tail -n +2 "$ex/$form.csv" | tr ';' ,
    } >"$gen/$form-sav.csv"
    to_sav "$gen/$form-sav.csv" "$gen/$form.sav" "$texts"
  done
  awk -F, -v OFS=, 'NR > 40 { exit } NR == 1 { print; next }
    { for (k = 2; k <= NF; k++) $k = $k - 1 }
    NR == 3 { $5 = -9 } NR == 4 { $6 = ""; $40 = -9 } NR == 5 { $31 = ""; $32 = "" } 1' \
    "$gen/gruppe.csv" >"$gen/coded.csv"
  to_sav "$gen/coded.csv" "$gen/coded.sav" 1 \
    '"categories": [{"code": 0, "label": "Trifft nicht zu"}, {"code": 1, "label": "Trifft teilweise zu"}, {"code": 2, "label": "Trifft zu"}, {"code": 3, "label": "Trifft voll zu"}, {"code": -9, "label": "keine Angabe"}], "missing": {"type": "DISCRETE", "values": [-9]}'
  rm "$gen/survey.csv" "$gen/selbst-sav.csv" "$gen/fremd-mehrere-sav.csv" "$gen/coded.csv" \
    "$gen/zsav.log"
  # SPSS files that cannot be read, and names of the other kind.
  : >"$gen/leer.sav"
  cp "$fx/layouts_plain.csv" "$gen/text.sav"
  cp "$gen/survey.sav" "$gen/spss.csv"
  head -c "$(($(stat -c %s "$gen/survey.sav") / 2))" "$gen/survey.sav" >"$gen/halb.sav"
  head -c 100 "$gen/survey.sav" >"$gen/kopf.sav"
}

# --- running the battery ----------------------------------------------------------------------

# The battery's commands, one per entry: lines joined at a trailing backslash, comments and
# blank lines skipped; "define NAME=VALUE" lines become variables of every later command.
commands=()
defines=()
read_battery() {
  local line joined=
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ "$line" == *\\ ]]; then
      joined+="${line%\\} "
      continue
    fi
    line="$joined$line"
    joined=
    [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
    if [[ "$line" =~ ^define\ ([A-Z_]+)=(.*)$ ]]; then
      defines+=("${BASH_REMATCH[1]}=${BASH_REMATCH[2]}")
      continue
    fi
    line=$(sed -E 's/^[[:space:]]+//; s/[[:space:]]+/ /g' <<<"$line")
    if [ -z "$only" ] || grep -qE -- "$only" <<<"$line"; then
      commands+=("$line")
    fi
  done <"$battery"
}
read_battery
[ "${#commands[@]}" -gt 0 ] || { echo "same-outputs: no command to run" >&2; exit 2; }

# Runs command number $1 of side folder $2 (its folder and text made by run_side), in a bash of
# its own under xargs: the defines come from their file, as arrays are not exported.
# shellcheck disable=SC2317 # called by xargs
run_one() {
  local number=$1 side=$2 status=0
  local folder="$side/run/$number" result="$side/result/$number"
  # shellcheck disable=SC1091
  source "$side/../defines"
  cd "$folder"
  env -i PATH="$side/bin:/usr/local/bin:/usr/bin:/bin" HOME="$side/home" TMPDIR="$side/tmp" \
    XDG_RUNTIME_DIR="$side/xdg" LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC "${defines[@]}" \
    timeout 120 bash -f -c "$(cat "$result/command")" </dev/null >"$result/stdout" \
    2>"$result/stderr" || status=$?
  echo "$status" >"$result/status"
}

# A file's text to compare: a PDF's text and properties, an SPSS file's bytes (creation time
# masked) and content, any other file as it is.
canonical() {
  local file=$1 into=$2
  case "${file,,}" in
    *.pdf)
      {
        echo "== pdftotext -layout (creation date masked)"
        pdftotext -enc UTF-8 -layout "$file" - 2>&1 |
          sed -E 's/Erstellt: [0-9]{2}\.[0-9]{2}\.[0-9]{4}, [0-9]{2}:[0-9]{2} Uhr/Erstellt: TT.MM.JJJJ, hh:mm Uhr/g'
        echo "== pdfinfo (without dates and size)"
        pdfinfo "$file" 2>&1 | grep -vE '^(CreationDate|ModDate|File size):'
        echo "== pdffonts (subset tags masked)"
        pdffonts "$file" 2>&1 | sed -E 's/^[A-Z]{6}\+/XXXXXX+/'
      } >"$into"
      ;;
    *.sav)
      {
        if [ "$(head -c 4 "$file")" = "\$FL2" ] && [ "$(stat -c %s "$file")" -gt 176 ]; then
          # The header's creation date (9 bytes at offset 92) and time (8 bytes at 101).
          echo "== bytes, creation date and time masked: $({ head -c 92 "$file"
            printf 'DD MMM YYhh:mm:ss'; tail -c +110 "$file"; } | sha256sum | cut -d' ' -f1)"
        else
          echo "== bytes: $(sha256sum <"$file" | cut -d' ' -f1)"
        fi
        # Both tools go by the suffix, in lower case only.
        cp "$file" "$into.copy.sav"
        echo "== readstat CSV"
        readstat "$into.copy.sav" - 2>&1 || echo "(readstat failed: $?)"
        echo "== extract_metadata"
        if extract_metadata "$into.copy.sav" "$into.json" >/dev/null 2>&1 && [ -e "$into.json" ]; then
          cat "$into.json"
        else
          echo "(extract_metadata failed)"
        fi
        rm -f "$into.json" "$into.copy.sav"
      } >"$into"
      ;;
    *) cp "$file" "$into" ;;
  esac
}

# What command folder $1 holds afterwards, into result folder $2: its listing (every entry with
# its type and mode; the process number in a leftover temporary file's name masked) and, in
# files/, the text to compare of every file but the unchanged copies of the inputs.
take_stock() {
  local folder=$1 result=$2 kind mode entry
  local -A unchanged=()
  mkdir "$result/files"
  while IFS= read -r entry; do
    unchanged[$entry]=1
  done < <(cd "$folder" && find . -type f -printf '%P\0' | xargs -0 -r sha256sum |
    grep -Fx -f "$scratch/inputs.sha" | cut -c67-)
  (cd "$folder" && find . -mindepth 1 -printf '%y %m %P\n' | LC_ALL=C sort -k3) |
    while read -r kind mode entry; do
      if [ "$kind" = f ] && [ -n "${unchanged[$entry]:-}" ]; then
        echo "$kind $mode $entry (input)"
        continue
      fi
      echo "$kind $mode $entry"
      if [ "$kind" = f ]; then
        mkdir -p "$result/files/$(dirname "$entry")"
        canonical "$folder/$entry" "$result/files/$entry"
      fi
    done | sed -E 's/\.tiral-[0-9]+-/.tiral-PID-/' >"$result/listing"
}

# Runs the whole battery with one build into the scratch path, then moves it to $scratch/$1.
run_side() {
  local name=$1 score=$2 tiral=$3 number
  rm -rf "$work"
  mkdir -p "$work"/{bin,home,tmp,xdg,run,result}
  chmod 700 "$work/xdg"
  ln -s "$score" "$work/bin/tiral-score"
  ln -s "$tiral" "$work/bin/tiral"
  for number in "${!commands[@]}"; do
    number=$(printf '%03d' "$((number + 1))")
    mkdir "$work/result/$number"
    cp -r "$scratch/inputs" "$work/run/$number"
    printf '%s\n' "${commands[$((10#$number - 1))]}" >"$work/result/$number/command"
  done
  export -f run_one
  export work
  # shellcheck disable=SC2016 # expanded by the bash that xargs starts
  (cd "$work/result" && ls) | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$work"' _ {}
  for number in $(cd "$work/result" && ls); do
    take_stock "$work/run/$number" "$work/result/$number"
  done
  mv "$work" "$scratch/$name"
}

make_inputs "$scratch/inputs"
(cd "$scratch/inputs" && find . -type f -printf '%P\0' | xargs -0 sha256sum) >"$scratch/inputs.sha"
declare -p defines >"$scratch/defines"

start=$(date +%s)
run_side old "$old_score" "$old_tiral"
run_side new "$new_score" "$new_tiral"

# --- comparing --------------------------------------------------------------------------------

max_lines=${SAME_OUTPUTS_DIFF_LINES:-40}
differences=0
files=0
show_diff() {
  local what=$1 old=$2 new=$3 lines
  differences=$((differences + 1))
  echo "--- differs: $what"
  diff -u --label "old" --label "new" "$old" "$new" >"$scratch/diff" || true
  lines=$(wc -l <"$scratch/diff")
  sed -n "1,${max_lines}p" "$scratch/diff" | LC_ALL=C tr '\000-\010\013-\037\177' '?'
  [ "$lines" -le "$max_lines" ] || echo "... ($((lines - max_lines)) more lines of the diff)"
}
for number in $(cd "$scratch/old/result" && ls); do
  old="$scratch/old/result/$number"
  new="$scratch/new/result/$number"
  label="[$number] $(cat "$old/command")"
  for part in status stdout stderr listing; do
    cmp -s "$old/$part" "$new/$part" || show_diff "$label: $part" "$old/$part" "$new/$part"
  done
  while IFS= read -r file; do
    files=$((files + 1))
    if [ ! -e "$new/files/$file" ]; then
      differences=$((differences + 1))
      echo "--- differs: $label: $file written only by the old build"
    elif ! cmp -s "$old/files/$file" "$new/files/$file"; then
      show_diff "$label: $file" "$old/files/$file" "$new/files/$file"
    fi
  done < <(cd "$old/files" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  while IFS= read -r file; do
    if [ ! -e "$old/files/$file" ]; then
      files=$((files + 1))
      differences=$((differences + 1))
      echo "--- differs: $label: $file written only by the new build"
    fi
  done < <(cd "$new/files" && find . -type f -printf '%P\n' | LC_ALL=C sort)
done

elapsed=$(($(date +%s) - start))
echo "same-outputs: ${#commands[@]} commands (status, stdout, stderr and the files left each)," \
  "$files output files compared in ${elapsed} s: $differences difference(s)"
if [ "$differences" -gt 0 ]; then
  keep=yes
  exit 1
fi
exit 0
