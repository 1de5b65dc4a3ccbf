# Shared by the benchmark scripts; sourced, not run.

# The median of the numbers on standard input, one a line.
bench_median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A survey export of ROWS persons into FILE: a header row, then an id and 72 random answers per
# row, the same for the same ROWS (and SEED, which is ROWS unless given).
# Usage: bench_survey_export ROWS FILE [SEED]
bench_survey_export() {
  awk -v rows="$1" -v seed="${3:-$1}" 'BEGIN {
    srand(seed)
    header = "id"
    for (i = 1; i <= 72; ++i) header = header "," (i <= 36 ? "SE" i : "FE" (i - 36))
    print header
    for (r = 1; r <= rows; ++r) {
      line = "R" r
      for (i = 1; i <= 72; ++i) line = line "," (1 + int(rand() * 4))
      print line
    }
  }' >"$2"
}

# Builds the TARGETs in Release in build-bench, the window's included, and sets build to that
# folder.
bench_build() {
  build=build-bench
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRAL_BUILD_APP=ON >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "$@" >/dev/null
}

# Sets work to a scratch folder that goes when the script ends.
bench_scratch() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Sets runs (default 5) from the argument --runs N; anything else ends the script as a usage
# error naming it.
bench_runs() {
  local script=$1
  shift
  runs=5
  while [ $# -gt 0 ]; do
    case $1 in
      --runs) runs=$2; shift 2 ;;
      *) echo "$script: unknown argument '$1'" >&2; exit 2 ;;
    esac
  done
}

# Sets runs (default 5) and rows (default 1,000,000) from the arguments --runs N and --rows N;
# anything else ends the script as a usage error naming it.
bench_runs_and_rows() {
  local script=$1
  shift
  runs=5
  rows=1000000
  while [ $# -gt 0 ]; do
    case $1 in
      --runs) runs=$2; shift 2 ;;
      --rows) rows=$2; shift 2 ;;
      *) echo "$script: unknown argument '$1'" >&2; exit 2 ;;
    esac
  done
}
