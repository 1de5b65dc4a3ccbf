# Sourced by the tests of tiral --report: a folder of the test's own to work in, and running
# the program as a script does, with no display at all. The caller sets `program` (an array:
# an emulator, if any, and the program) before it calls run.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program; sets status and err (without the CR of a Windows program's line ends).
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${program[@]}" "$@" >out 2>err || status=$?
  err=$(tr -d '\r' <err)
  [ ! -s out ] || fail "--report wrote to standard output: $(cat out)"
}

# The text of page 1 of a PDF.
first_page() {
  pdftotext -enc UTF-8 -layout -f 1 -l 1 "$1" -
}
