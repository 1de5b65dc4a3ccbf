#!/usr/bin/env bash
# Writes a Windows icon file (.ico) holding the PNG images as they are, one entry per size, as
# Windows reads them since Vista: make-icon.sh OUTPUT IMAGE...
# Each image is a square PNG of 256 pixels or fewer, in 32-bit colour.
set -euo pipefail
output=$1
shift

# Little-endian integers of 2 and 4 bytes.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# The width of a PNG, from its header chunk.
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }

{
  le16 0
  le16 1 # an icon, not a cursor
  le16 $#
  offset=$((6 + 16 * $#))
  for image in "$@"; do
    width=$(png_width "$image")
    size=$(stat -c %s "$image")
    # A width of 256 is written as 0.
    printf "\\x$(printf %02x $((width & 255)))\\x$(printf %02x $((width & 255)))\\x00\\x00"
    le16 1
    le16 32
    le32 "$size"
    le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$output.partial"
mv "$output.partial" "$output"
