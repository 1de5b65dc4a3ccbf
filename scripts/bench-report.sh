#!/usr/bin/env bash
# Measures `tiral --report` for many profiles in one call beside a bare Qt program that writes
# as many PDF files of as many pages in the same typeface (regular and bold, so the same fonts
# are embedded): the floor of writing PDFs with Qt. Prints the medians and the ratio.
#
#   scripts/bench-report.sh [--runs N] [--profiles P]   N runs of each (default 9), P profiles
#                                                       (default 100)
#
# Both are built in Release in build-bench and run in turn without a display; one unmeasured run
# of each warms the caches.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=9
profiles=100
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift ;;
    --profiles) profiles="$2"; shift ;;
    -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRAL_BUILD_APP=ON >/dev/null
cmake --build "$build" -j "$jobs" --target tiral bare_report_pdf
tiral="$PWD/$build/app/tiral"
bare="$PWD/$build/bench/bare_report_pdf"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

report=(
  "$tiral" --report "$work/out" --items examples/items.txt --scales examples/skalen.txt
  --norms examples/normen-dezimalpunkt.txt "$work"/profiles/p*.txt)
floor=("$bare" "$profiles" "$work/out")
seconds "${report[@]}" >/dev/null
seconds "${floor[@]}" >/dev/null
report_times=()
floor_times=()
for _ in $(seq 1 "$runs"); do
  report_times+=("$(seconds "${report[@]}")")
  floor_times+=("$(seconds "${floor[@]}")")
done
report_median=$(printf '%s\n' "${report_times[@]}" | median)
floor_median=$(printf '%s\n' "${floor_times[@]}" | median)

printf 'PDF files of %s pages each, %s of them, medians of %s runs\n' "$pages" "$profiles" "$runs"
printf '  tiral --report (labels, norms, %s profiles)  %.3f s\n' "$profiles" "$report_median"
printf '  bare Qt program, same pages and fonts        %.3f s\n' "$floor_median"
printf '  ratio                                        %.2f\n' \
  "$(echo "$report_median / $floor_median" | bc -l)"
