#!/usr/bin/env python3
"""Writes tables/generated/case_fold_table.cpp: for every code point whose case differs, the one code point
that stands for all its case forms (the lower case of its upper case, where each is a single code
point), from the Unicode data of the Python that runs this script.

    scripts/make-case-fold-table.py > tables/generated/case_fold_table.cpp
"""
import sys
import unicodedata


def single(text):
    return ord(text) if len(text) == 1 else None


def key(code):
    char = chr(code)
    upper = single(char.upper())
    base = upper if upper is not None else code
    lower = single(chr(base).lower())
    if lower is None:
        lower = single(char.lower())
    return lower if lower is not None else code


pairs = []
for code in range(0x110000):
    if 0xD800 <= code <= 0xDFFF:
        continue
    folded = key(code)
    if folded != code:
        pairs.append((code, folded))

out = sys.stdout
out.write("// Made by scripts/make-case-fold-table.py from the Unicode data of Python's unicodedata\n")
out.write(f"// (Unicode {unicodedata.unidata_version}); do not edit.\n")
out.write('#include "tables/case_fold_table.h"\n\n')
out.write("// clang-format off\n")
out.write(f"const std::array<CaseFold, {len(pairs)}> kCaseFolds{{{{\n")
for code, folded in pairs:
    out.write(f"    {{0x{code:X}, 0x{folded:X}}},\n")
out.write("}};\n")
out.write("// clang-format on\n")
