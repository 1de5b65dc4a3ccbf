#!/usr/bin/env python3
"""Writes tables/generated/nfc_table.cpp: what Unicode normalisation form C (NFC) needs, from the
Unicode data of the Python that runs this script, as scripts/make-case-fold-table.py takes the
case folds from it:

- every canonical decomposition but the Hangul syllables' (made by rule), one step each;
- the canonical combining class of every code point that has one, in ranges;
- every pair that composes to a primary composite: a code point whose canonical decomposition is
  two code points and which NFC keeps (so none excluded from composition);
- the lowest code point that is not a starter kept by NFC and never the second of a pair: text
  of code points below it alone is in NFC already.

    scripts/make-nfc-table.py > tables/generated/nfc_table.cpp
"""
import sys
import unicodedata

HANGUL_FIRST, HANGUL_LAST = 0xAC00, 0xD7A3
JAMO_VOWELS = range(0x1161, 0x1176)
JAMO_TRAILS = range(0x11A8, 0x11C3)


def code_points():
    for code in range(0x110000):
        if not 0xD800 <= code <= 0xDFFF:
            yield code


decompositions = []
for code in code_points():
    if HANGUL_FIRST <= code <= HANGUL_LAST:
        continue
    mapping = unicodedata.decomposition(chr(code))
    if mapping and not mapping.startswith("<"):
        parts = [int(part, 16) for part in mapping.split()]
        assert len(parts) in (1, 2), hex(code)
        decompositions.append((code, parts[0], parts[1] if len(parts) == 2 else 0))

classes = []
for code in code_points():
    combining = unicodedata.combining(chr(code))
    if not combining:
        continue
    if classes and classes[-1][1] == code - 1 and classes[-1][2] == combining:
        classes[-1][1] = code
    else:
        classes.append([code, code, combining])

compositions = sorted(
    (first, second, code)
    for code, first, second in decompositions
    if second and unicodedata.normalize("NFC", chr(code)) == chr(code)
)

seconds = {second for _, second, _ in compositions} | set(JAMO_VOWELS) | set(JAMO_TRAILS)
stable_below = next(
    code
    for code in code_points()
    if unicodedata.combining(chr(code))
    or unicodedata.normalize("NFC", chr(code)) != chr(code)
    or code in seconds
)

out = sys.stdout
out.write("// Made by scripts/make-nfc-table.py from the Unicode data of Python's unicodedata\n")
out.write(f"// (Unicode {unicodedata.unidata_version}); do not edit.\n")
out.write('#include "tables/nfc_table.h"\n\n')
out.write("// clang-format off\n")
out.write(f"const std::uint32_t kNfcStableBelow = 0x{stable_below:X};\n\n")
out.write(f"const std::array<CanonicalDecomposition, {len(decompositions)}> kCanonicalDecompositions{{{{\n")
for code, first, second in decompositions:
    out.write(f"    {{0x{code:X}, 0x{first:X}, 0x{second:X}}},\n")
out.write("}};\n\n")
out.write(f"const std::array<CombiningClasses, {len(classes)}> kCombiningClasses{{{{\n")
for first, last, combining in classes:
    out.write(f"    {{0x{first:X}, 0x{last:X}, {combining}}},\n")
out.write("}};\n\n")
out.write(f"const std::array<Composition, {len(compositions)}> kCompositions{{{{\n")
for first, second, code in compositions:
    out.write(f"    {{0x{first:X}, 0x{second:X}, 0x{code:X}}},\n")
out.write("}};\n")
out.write("// clang-format on\n")
