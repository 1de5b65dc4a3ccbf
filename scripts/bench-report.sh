#!/usr/bin/env bash
# Measures `tiral --report` beside a bare Qt program that writes as many PDF files of as many
# pages in the same typeface (regular and bold, so the same fonts are embedded): the floor of
# writing PDFs with Qt. Twice: for many profile files in one call, and for the persons of one
# survey export. Prints the medians and the ratios, then the peak memory (max RSS) of reports
# from tables of 100 and of 10,000 persons, which must not grow with the number of persons.
#
#   scripts/bench-report.sh [--runs N] [--profiles P] [--persons Q] [--no-memory] [--instructions]
#     N runs of each (default 9), P profile files (default 100), Q persons of a table (default
#     1000); --no-memory leaves out the two memory runs (the larger takes some minutes);
#     --instructions also counts the instructions of the reports of 20 persons of a table and of
#     the bare program's 20 files with callgrind, steadier than times on a shared machine, and
#     keeps the counts in build-bench/callgrind/ for callgrind_annotate
#
# Both are built in Release in build-bench and run in turn without a display; one unmeasured run
# of each warms the caches.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh

runs=9
profiles=100
persons=1000
memory=yes
instructions=no
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift ;;
    --profiles) profiles="$2"; shift ;;
    --persons) persons="$2"; shift ;;
    --no-memory) memory=no ;;
    --instructions) instructions=yes ;;
    -h | --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh

bench_build tiral bare_report_pdf
tiral="$PWD/$build/app/tiral"
bare="$PWD/$build/bench/bare_report_pdf"

bench_scratch
# P different profiles: the example with the FE answer of one item turned each time.
mkdir "$work/profiles"
for index in $(seq 1 "$profiles"); do
  item=$(((index - 1) % 36 + 37))
  awk -v item="$item" -v value=$(((index % 4) + 1)) \
    'NR == item { printf "%d\r\n", value; next } { print }' examples/profil.txt \
    >"$work/profiles/p$(printf %04d "$index").txt"
done
pages=$(env -u DISPLAY "$tiral" --report "$work/one.pdf" "$work/profiles/p0001.txt" &&
  pdfinfo "$work/one.pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" = 2 ] || echo "bench-report: a report has $pages pages, the bare program writes 2" >&2

# Seconds of wall-clock time for one run of the command.
seconds() {
  local start end
  rm -rf "$work/out" && mkdir "$work/out"
  start=$(date +%s.%N)
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

median() {
  sort -g | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'
}

# A survey export of N persons: ids P00001 ..., answers varied from person to person.
survey() {
  awk -v persons="$1" 'BEGIN {
    printf "Zeitstempel;Kennung"
    for (item = 1; item <= 72; ++item) printf ";%s%02d", item <= 36 ? "SE" : "FE", (item - 1) % 36 + 1
    printf "\r\n"
    for (person = 1; person <= persons; ++person) {
      printf "2024-05-02 10:15;P%05d", person
      for (item = 1; item <= 72; ++item) printf ";%d", (person * 7 + item * 3 + int(item / 5)) % 4 + 1
      printf "\r\n"
    }
  }'
}
survey "$persons" >"$work/umfrage.csv"

labels=(--items examples/items.txt --scales examples/skalen.txt
  --norms examples/normen-dezimalpunkt.txt --decimal-point)

# Runs the report and the floor in turn; prints the two medians and their ratio.
compare() {
  local what=$1 count=$2 report_times=() floor_times=() report_median floor_median
  shift 2
  local report=("$@")
  local floor=("$bare" "$count" "$work/out")
  seconds "${report[@]}" >/dev/null
  seconds "${floor[@]}" >/dev/null
  for _ in $(seq 1 "$runs"); do
    report_times+=("$(seconds "${report[@]}")")
    floor_times+=("$(seconds "${floor[@]}")")
  done
  report_median=$(printf '%s\n' "${report_times[@]}" | median)
  floor_median=$(printf '%s\n' "${floor_times[@]}" | median)
  printf 'PDF files of %s pages each, %s of them, medians of %s runs\n' "$pages" "$count" "$runs"
  printf '  tiral --report (labels, norms, %s)  %.3f s\n' "$what" "$report_median"
  printf '  bare Qt program, same pages and fonts        %.3f s\n' "$floor_median"
  printf '  ratio                                        %.2f\n' \
    "$(echo "$report_median / $floor_median" | bc -l)"
}

compare "$profiles profiles" "$profiles" "$tiral" --report "$work/out" "${labels[@]}" \
  "$work"/profiles/p*.txt
compare "$persons persons of a table" "$persons" "$tiral" --report "$work/out" "${labels[@]}" \
  --table "$work/umfrage.csv" --id Kennung

if [ "$instructions" = yes ]; then
  if ! command -v valgrind >/dev/null; then
    echo "bench-report: --instructions needs valgrind (Debian package valgrind)" >&2
    exit 2
  fi
  counts=$PWD/$build/callgrind
  mkdir -p "$counts"
  survey 20 >"$work/twenty.csv"
  # The instructions of one run under callgrind, its counts kept in the file given.
  instructions_of() {
    local file=$1
    shift
    rm -rf "$work/out" && mkdir "$work/out"
    env -u DISPLAY -u WAYLAND_DISPLAY valgrind --tool=callgrind --callgrind-out-file="$file" \
      "$@" >/dev/null 2>&1
    awk '/^summary:/ { print $2 }' "$file"
  }
  report_ir=$(instructions_of "$counts/report.out" "$tiral" --report "$work/out" "${labels[@]}" \
    --table "$work/twenty.csv" --id Kennung)
  floor_ir=$(instructions_of "$counts/bare.out" "$bare" 20 "$work/out")
  printf 'instructions (callgrind) for 20 PDF files of %s pages each\n' "$pages"
  printf '  tiral --report (labels, norms, 20 persons of a table)  %s\n' "$report_ir"
  printf '  bare Qt program, same pages and fonts                  %s\n' "$floor_ir"
  printf '  ratio                                                  %.2f\n' \
    "$(echo "$report_ir / $floor_ir" | bc -l)"
  printf '  counts kept in %s (callgrind_annotate --inclusive=yes FILE)\n' "$counts"
fi

[ "$memory" = yes ] || exit 0
# The largest resident size in KiB of one run.
peak_kib() {
  rm -rf "$work/out"
  env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}
printf 'peak memory of tiral --report from a table\n'
for count in 100 10000; do
  survey "$count" >"$work/memory.csv"
  printf '  %6s persons  %s KiB\n' "$count" \
    "$(peak_kib "$tiral" --report "$work/out" "${labels[@]}" --table "$work/memory.csv" --id Kennung)"
done
