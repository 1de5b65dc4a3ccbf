"""The program's normalisation form C against Python's unicodedata, which shares no code with it:
every code point alone and decomposed, and many random sequences of letters, marks of several
combining classes and Hangul jamo, decomposed and as they come. And the generated table is the
one scripts/make-nfc-table.py makes, where this Python has the table's Unicode version.

    nfc_reference_test.py SOURCE_TREE [EMULATOR...] NFC_PROBE
"""
import random
import re
import subprocess
import sys
import unicodedata
from pathlib import Path


def fail(message):
    sys.exit(f"FAIL: {message}")


def probe_nfc(probe, lines):
    text = "".join(line + "\n" for line in lines).encode("utf-8", "surrogatepass")
    result = subprocess.run(probe, input=text, capture_output=True, check=False)
    if result.returncode != 0:
        fail(f"the probe ended with {result.returncode}: {result.stderr!r}")
    got = result.stdout.decode("utf-8").split("\n")
    if got[-1] != "" or len(got) - 1 != len(lines):
        fail(f"the probe gave {len(got) - 1} lines for {len(lines)}")
    return got[:-1]


def compare(probe, lines, what):
    got = probe_nfc(probe, lines)
    wrong = [(line, nfc) for line, nfc in zip(lines, got) if nfc != unicodedata.normalize("NFC", line)]
    if wrong:
        shown = ", ".join(
            f"{' '.join(f'{ord(c):04X}' for c in line)} gave "
            f"{' '.join(f'{ord(c):04X}' for c in nfc)}"
            for line, nfc in wrong[:5]
        )
        fail(f"{len(wrong)} of {len(lines)} {what} differ from unicodedata: {shown}")
    print(f"{len(lines)} {what}: the same NFC as unicodedata")


def random_texts(count):
    rng = random.Random(20270105)
    marks = [c for c in range(0x300, 0x370)] + [0x323, 0x328, 0x338, 0x345, 0x5B0, 0x5B9, 0x93C,
                                                  0x94D, 0x9BE, 0x9D7, 0xE48, 0x302A, 0x3099,
                                                  0x110BA, 0x1D165, 0x1D16E]
    starters = [c for c in range(0x41, 0x7B)] + [0xC4, 0xE5, 0x391, 0x3B1, 0x3C9, 0x415, 0x627,
                                                  0x915, 0x9C7, 0x1100, 0x1161, 0x11A8, 0xAC00,
                                                  0xAC01, 0x304B, 0x212B, 0x1E9B, 0x110A5]
    texts = []
    for _ in range(count):
        points = []
        for _ in range(rng.randint(1, 8)):
            pool = marks if rng.random() < 0.5 else starters
            points.append(rng.choice(pool))
        text = "".join(chr(c) for c in points)
        texts.append(text)
        texts.append(unicodedata.normalize("NFD", text))
    return texts


def check_generated(source):
    table = Path(source, "tables/generated/nfc_table.cpp").read_text(encoding="utf-8")
    version = re.search(r"\(Unicode ([0-9.]+)\)", table)
    if not version:
        fail("tables/generated/nfc_table.cpp does not say its Unicode version")
    if version.group(1) != unicodedata.unidata_version:
        print(f"the table is of Unicode {version.group(1)}, this Python's {unicodedata.unidata_version}: "
              "not made anew here")
        return
    made = subprocess.run([sys.executable, str(Path(source, "scripts/make-nfc-table.py"))],
                          capture_output=True, text=True, check=True).stdout
    if made != table:
        fail("tables/generated/nfc_table.cpp is not what scripts/make-nfc-table.py makes")
    print("tables/generated/nfc_table.cpp is what scripts/make-nfc-table.py makes")


def main():
    source, probe = sys.argv[1], sys.argv[2:]
    check_generated(source)
    points = [chr(c) for c in range(0x110000) if not 0xD800 <= c <= 0xDFFF and c != 0x0A]
    compare(probe, points, "code points")
    compare(probe, [unicodedata.normalize("NFD", point) for point in points],
            "code points decomposed")
    compare(probe, random_texts(50000), "random texts")
    print("NFC against unicodedata: passed")


main()
