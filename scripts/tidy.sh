#!/usr/bin/env bash
# clang-tidy over the program's own sources (every layer's folder, from model/ to app/) with the
# checks of .clang-tidy and the compile commands of a build folder; any finding fails the run.
#
#   scripts/tidy.sh [--build DIR] --all        every source; when nothing is found, the commit is
#                                              recorded in .ci/tidy-clean (commit that file)
#   scripts/tidy.sh [--build DIR] --changed    the sources changed since the recorded commit,
#                                              committed or not (what scripts/test.sh runs)
#   scripts/tidy.sh [--build DIR] FILE...      the files given
#
# A header counts through the source of the same name beside it. The whole tree takes some
# minutes (the window's sources pull in Qt), which is why the test command checks the changes.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
mode=
files=()
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --all | --changed) mode=$1; shift ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "tidy.sh: unknown option '$1'" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy.sh: no $build/compile_commands.json; configure the build first" >&2
  exit 2
fi

layers=(model system files tables cli inputs statistics groups score reports app)
record=.ci/tidy-clean

all_sources() {
  git ls-files -- "${layers[@]/%//*.cpp}"
}

changed_sources() {
  local base
  base=$(cat "$record" 2>/dev/null || true)
  if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    echo "tidy.sh: no recorded clean commit here; checking every source" >&2
    all_sources
    return
  fi
  { git diff --name-only "$base" -- "${layers[@]}"; git ls-files --others --exclude-standard -- "${layers[@]}"; } |
    sed -n 's/\.h$/.cpp/; /\.cpp$/p' | sort -u
}

case $mode in
  --all) mapfile -t files < <(all_sources) ;;
  --changed) mapfile -t files < <(changed_sources) ;;
esac

checked=()
for file in "${files[@]}"; do
  # Only sources of the build this runs for: the other system's half is not compiled here.
  if [ -f "$file" ] && grep -q "\"file\": \"$PWD/$file\"" "$build/compile_commands.json"; then
    checked+=("$file")
  fi
done
if [ ${#checked[@]} -eq 0 ]; then
  echo "tidy.sh: nothing to check"
  exit 0
fi

echo "tidy.sh: checking ${#checked[@]} sources"
jobs=$(nproc 2>/dev/null || echo 2)
status=0
printf '%s\n' "${checked[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>/dev/null ||
  status=$?
if [ "$status" -ne 0 ]; then
  echo "tidy.sh: clang-tidy found something (above)" >&2
  exit 1
fi
if [ "$mode" = --all ] && git diff --quiet HEAD -- "${layers[@]}"; then
  git rev-parse HEAD > "$record"
  echo "tidy.sh: clean; recorded $(cat "$record") in $record"
fi
echo "tidy.sh: clean"
