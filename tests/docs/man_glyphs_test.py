#!/usr/bin/env python3
"""The man pages name no glyph beyond ASCII but the umlauts and the multiplication sign.

The Windows zip carries them as plain text manuals for consoles that show ASCII and the
umlauts; a Greek letter, a root or a plus-minus written as a roff glyph would come out as a
character the console cannot show, and the Windows build is the only one that renders them.
"""
import re
import sys

# Umlauts, sharp s, the multiplication sign, quotes, dashes and bullets, as the pages use them.
ALLOWED = {"(:a", "(:o", "(:u", "(:A", "(:O", "(:U", "(ss", "(mu", "(aq", "(dq", "(lq", "(rq",
           "(en", "(em", "(bu", "(hy", "(rs"}
GLYPH = re.compile(r"\\(\(..|\[[^\]]*\])")

failures = []
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as page:
        for number, line in enumerate(page, start=1):
            if any(ord(character) > 127 for character in line):
                failures.append(f"{path}:{number}: a character beyond ASCII: {line.strip()}")
            for glyph in GLYPH.findall(line):
                if glyph not in ALLOWED:
                    failures.append(f"{path}:{number}: the glyph \\{glyph}: {line.strip()}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
