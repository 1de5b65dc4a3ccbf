#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a scratch root,
# checks what it installs and starts the installed program under its own X server until its
# window shows. Usage: package_install_test.sh <build folder>
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
xvfb_pid=""
app_pid=""

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$app_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- the package -----------------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
fi
debs=("$work"/out/tiral_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "expected one tiral_*.deb, got: ${debs[*]}"
fi
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

info=$(dpkg-deb -I "$deb")
echo "$info"
expect_field() {
  grep -Eq "^ $1: $2\$" <<<"$info" || fail "control field $1 does not match '$2'"
}
expect_field Package 'tiral'
expect_field Version '[0-9]+\.[0-9]+\.[0-9]+'
expect_field Maintainer '.+ <[^ ]+@[^ ]+>'
expect_field Section '[a-z]+'
expect_field Description '.+'
# Worked out from the binary, so it names the C library and the Qt widgets library it links.
expect_field Depends '.*libc6 \(>= [^)]+\).*'
expect_field Depends '.*libqt6widgets6.*'

# --- the installed files ---------------------------------------------------------------------
root="$work/root"
dpkg -x "$deb" "$root"

# An installed program: there, executable, not looking into the build folder, every library found.
check_program() {
  local program=$1 name=${1#"$root"/}
  [ -x "$program" ] || fail "$name missing or not executable"
  if readelf -d "$program" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
    fail "the installed $name still looks for libraries in the build folder"
  fi
  if ldd "$program" | grep -q 'not found'; then
    ldd "$program" >&2
    fail "the installed $name misses libraries"
  fi
}

binary="$root/usr/bin/tiral"
check_program "$binary"

entry="$root/usr/share/applications/tiral.desktop"
[ -f "$entry" ] || fail "desktop entry missing"
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry invalid: $validation"
[ -z "$validation" ] || fail "desktop entry has remarks: $validation"
for line in 'Type=Application' 'Name=TIRAL' 'Exec=tiral %f' 'Icon=tiral' 'StartupWMClass=TIRAL'; do
  grep -qx "$line" "$entry" || fail "desktop entry lacks $line"
done
grep -q '^Comment=.*einschätzung' "$entry" || fail "desktop entry lacks the German comment"
grep -q '^Categories=.' "$entry" || fail "desktop entry lacks categories"

icons="$root/usr/share/icons/hicolor"
grep -q '<svg' "$icons/scalable/apps/tiral.svg" || fail "scalable icon missing"
file "$icons/48x48/apps/tiral.png" | grep -q 'PNG image data, 48 x 48' ||
  fail "48 px icon missing or of the wrong size"

examples="$root/usr/share/tiral/examples"
for example in items.txt skalen.txt normen-dezimalkomma.txt normen-dezimalpunkt.txt profil.txt \
               umfrage.csv selbst.csv fremd.csv fremd-mehrere.csv; do
  [ -s "$examples/$example" ] || fail "example $example missing"
  cmp -s "$examples/$example" "$(dirname "$0")/../../examples/$example" ||
    fail "example $example differs from the one in the source"
done

# --- the command-line scorer -----------------------------------------------------------------
scorer="$root/usr/bin/tiral-score"
check_program "$scorer"
version=$(sed -n 's/^ Version: //p' <<<"$info")
scorer_version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$scorer" --version) ||
  fail "tiral-score --version failed"
[ "$scorer_version" = "tiral-score $version" ] ||
  fail "tiral-score --version says '$scorer_version', the package is $version"
if ldd "$scorer" | grep -Eiq 'libQt|libX11|libxcb|libGL'; then
  ldd "$scorer" >&2
  fail "the installed tiral-score links a GUI library"
fi
echo "tiral-score: $scorer_version"

# --- manual pages, copyright, changelog, and what lintian says -------------------------------
for page in tiral tiral-score; do
  manual="$root/usr/share/man/man1/$page.1.gz"
  [ -s "$manual" ] || fail "manual page usr/share/man/man1/$page.1.gz missing"
  # The title line as roff writes it: upper case, a dash as "\-".
  title=$(tr '[:lower:]' '[:upper:]' <<<"${page//-/\\-}")
  zcat "$manual" | grep -qF ".TH $title 1" || fail "the manual page of $page has no title line"
  rendered=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) ||
    fail "man cannot render the page of $page"
  [ -z "$rendered" ] || fail "man warns about the page of $page: $rendered"
done
doc="$root/usr/share/doc/tiral"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright" || fail "copyright file missing or not machine-readable"
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^tiral ($version) " ||
  fail "the changelog does not start with this version ($version)"
# The user's manual: every page of docs/ and its pictures as they are in the source, each link
# of a page leading to a file installed beside it; not the pages for those who work on TIRAL.
source_docs="$(dirname "$0")/../../docs"
[ -s "$doc/manual.md" ] || fail "the user's manual usr/share/doc/tiral/manual.md is missing"
for page in "$source_docs"/*.md "$source_docs"/*.png; do
  name=$(basename "$page")
  if [ "$name" = performance.md ]; then
    [ ! -e "$doc/$name" ] || fail "the benchmarks' page $name is installed"
    continue
  fi
  cmp -s "$page" "$doc/$name" || fail "the manual's $name is missing or differs from docs/$name"
done
for page in README.md CONTRIBUTING.md; do
  [ ! -e "$doc/$page" ] || fail "$page is installed; it is not part of the user's manual"
done
for page in "$doc"/*.md; do
  while read -r target; do
    [ -f "$doc/$target" ] ||
      fail "$(basename "$page") links to $target, which is not installed beside it"
  done < <(grep -oE '\]\([^)#: ]+' "$page" | cut -c3- | sort -u)
done
echo "the user's manual installed: $(cd "$doc" && ls -- *.md | tr '\n' ' ')"
# lintian refuses to run as root without a notice; only its errors count here.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E: ' "$work/lintian.log"; then
  cat "$work/lintian.log" >&2
  fail "lintian finds errors in the package"
fi
echo "manual pages, copyright and changelog installed; lintian finds no error"

# --- the installed program shows its window --------------------------------------------------
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || fail "no X server"

QT_QPA_PLATFORM=xcb "$binary" >"$work/app.log" 2>&1 &
app_pid=$!

# The id of a mapped window titled TIRAL of real size (Qt's hidden 1x1 leader window carries
# the title too, so the size tells them apart).
main_window() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/"TIRAL": / {
                for (i = 1; i <= NF; ++i) {
                  if ($i ~ /^[0-9]+x[0-9]+[+-]/) {
                    split($i, size, /[x+-]/)
                    if (size[1] >= 100 && size[2] >= 100) print $1
                  }
                }
              }'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

window=""
for _ in $(seq 600); do
  window=$(main_window) && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  xwininfo -root -tree >&2 || true
  cat "$work/app.log" >&2
  fail "the installed program showed no window titled TIRAL"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the installed program ended on its own"
echo "window shown: $(xwininfo -root -tree | grep -F "$window")"
echo "package install test passed"
