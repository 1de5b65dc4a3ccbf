#!/bin/sh
# Makes the Wine prefix that every display session of the tests copies (run-under-wine-display.sh),
# set up as a Windows desktop is:
#   make-wine-display-prefix.sh WINE64 PREFIX
# - Wine's own fonts (Debian's fonts-wine) in its Fonts folder, where Wine finds Tahoma, the
#   interface font; without it the window would fall back to a serif font.
# - Font smoothing on, ClearType, as Windows has it from the start; without it Wine drops thin
#   strokes of small letters ("Trifft" showed as "Tifft").
# The prefix's Wine server has ended when this returns, so the registry is complete on disk before
# the first copy is taken.
set -eu
wine64=$1
export WINEPREFIX="$2"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

rm -rf "$WINEPREFIX"
"$wine64" wineboot --init >/dev/null 2>&1
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
desktop='HKCU\Control Panel\Desktop'
"$wine64" reg add "$desktop" /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null
"$wine64" reg add "$desktop" /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null
"$wine64" reg add "$desktop" /v FontSmoothingGamma /t REG_DWORD /d 1400 /f >/dev/null
"$wine64" reg add "$desktop" /v FontSmoothingOrientation /t REG_DWORD /d 1 /f >/dev/null
"$(dirname "$wine64")/wineserver" --wait
