#pragma once

#include <array>
#include <cstdint>

// The Unicode data of normalisation form C (nfc_table.cpp, made by scripts/make-nfc-table.py).

// A code point and its canonical decomposition, one step: one code point, or two (`second` 0
// when one).
struct CanonicalDecomposition {
  std::uint32_t from;
  std::uint32_t first;
  std::uint32_t second;
};

// Code points `first`..`last` of one canonical combining class (never 0).
struct CombiningClasses {
  std::uint32_t first;
  std::uint32_t last;
  std::uint8_t combiningClass;
};

// Two code points that compose to a primary composite.
struct Composition {
  std::uint32_t first;
  std::uint32_t second;
  std::uint32_t composite;
};

// Every canonical decomposition but those of the Hangul syllables, which follow a rule; in order.
extern const std::array<CanonicalDecomposition, 2061> kCanonicalDecompositions;
// The code points of a combining class other than 0, in order.
extern const std::array<CombiningClasses, 382> kCombiningClasses;
// Every composition but those of the Hangul syllables, in the order of first and second.
extern const std::array<Composition, 941> kCompositions;
// Text of code points below this alone is in NFC: each is a starter that NFC keeps and that
// composes with nothing before it.
extern const std::uint32_t kNfcStableBelow;
