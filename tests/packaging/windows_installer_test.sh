#!/usr/bin/env bash
# Builds the Windows installer from a configured cross build and tries it under Wine, in a
# Windows installation made for this test alone: a silent install puts the programs, manuals
# and examples under Program Files\TIRAL, TIRAL into the Start menu and into the list of
# installed programs; the installed program answers; a silent uninstall leaves nothing behind.
# Usage: windows_installer_test.sh <build folder> RUN-UNDER-WINE WINE64
set -euo pipefail

build=$(cd "$1" && pwd)
run_under_wine=$2
wine64=$3
work=$(mktemp -d)
prefix=$work/prefix
cleanup() {
  WINEPREFIX="$prefix" "$(dirname "$wine64")/wineserver" -k 2>/dev/null || true
  WINEPREFIX="$prefix" "$(dirname "$wine64")/wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
wine() {
  "$run_under_wine" "$wine64" "$prefix" "$@"
}
# Every file and folder of the Windows installation, and the registry keys below the two
# places an installer writes to, as text to compare. Wine fills in the network cards when a
# program first asks for them; they are Wine's, not the installer's.
snapshot() {
  {
    (cd "$prefix/drive_c" && find .)
    for key in 'HKLM\Software' 'HKCU\Software'; do
      wine reg query "$key" /s 2>/dev/null | tr -d '\r' | grep '^HKEY' |
        grep -v '\\Windows NT\\CurrentVersion\\NetworkCards\\'
    done
  } | LC_ALL=C sort
}

cmake --build "$build" --target installer >/dev/null
msi=$(find "$build" -maxdepth 1 -name 'tiral-*-win64.msi')
[ -n "$msi" ] || fail "no installer written"
cp "$msi" "$work/tiral.msi"

wine wineboot --init
snapshot >"$work/before"

wine msiexec /i 'Z:'"$work/tiral.msi" /qn || fail "the silent install ended with $?"
installed="$prefix/drive_c/Program Files/TIRAL"
# The zip and the installer hold the same files.
expected=$(cat "$(dirname "$0")/windows_package_files.txt")
actual=$(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "Program Files\\TIRAL holds:"$'\n'"$actual"
cmp -s "$installed/examples/profil.txt" "$(dirname "$0")/../../examples/profil.txt" ||
  fail "the example profile differs from the source's"

# The Start-menu entry: for every user, or, as Wine places it, the installing user's.
entries=$(find "$prefix/drive_c" -path '*/Start Menu/Programs/TIRAL.lnk')
[ -n "$entries" ] || fail "no Start-menu entry TIRAL"
# It points to the installed program.
grep -qa 'tiral.exe' "$entries" || fail "the Start-menu entry does not start tiral.exe"

uninstall=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | tr -d '\r')
grep -q 'DisplayName[[:space:]]*REG_SZ[[:space:]]*TIRAL$' <<<"$uninstall" ||
  fail "TIRAL is not in the list of installed programs"
grep -q 'DisplayVersion[[:space:]]*REG_SZ[[:space:]]*1.0.0$' <<<"$uninstall" ||
  fail "the list of installed programs has no version 1.0.0 of TIRAL"

version=$(wine 'C:\Program Files\TIRAL\tiral.exe' --version)
[ "$version" = 'tiral 1.0.0' ] || fail "the installed tiral.exe --version says: $version"
version=$(wine 'C:\Program Files\TIRAL\tiral-score.exe' --version | tr -d '\r')
[ "$version" = 'tiral-score 1.0.0' ] || fail "the installed tiral-score.exe --version says: $version"

wine msiexec /x 'Z:'"$work/tiral.msi" /qn || fail "the silent uninstall ended with $?"
snapshot >"$work/after"
# Windows Installer keeps its own folder and keys from its first use on, empty once nothing is
# installed; anything else that is new was left behind.
installer_books='^(\./windows/Installer|HKEY_LOCAL_MACHINE\\Software\\(Classes\\Installer|Microsoft\\Windows\\CurrentVersion\\Installer)(\\(Features|Products|UpgradeCodes|UserData|UserData\\S-1-5-18|UserData\\S-1-5-18\\(Components|Products)))?)$'
LC_ALL=C comm -13 "$work/before" "$work/after" >"$work/new"
grep -Ev "$installer_books" "$work/new" >"$work/left" &&
  fail "the uninstall left:"$'\n'"$(cat "$work/left")"
[ -z "$(find "$prefix/drive_c/windows/Installer" -type f 2>/dev/null)" ] ||
  fail "Windows Installer still keeps: $(find "$prefix/drive_c/windows/Installer" -type f)"
mapfile -t keys < <(grep '^HKEY' "$work/new")
for key in "${keys[@]}"; do
  wine reg query "$key" | tr -d '\r' | grep -q 'REG_' && fail "$key still holds a value"
done
echo "ok: $(basename "$msi") installed, run and uninstalled"
