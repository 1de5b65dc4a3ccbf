#include "tables/nfc.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "files/utf8_code_points.h"
#include "tables/nfc_table.h"

namespace {

// A byte that is no UTF-8, kept among the code points as a starter that composes with nothing.
constexpr std::uint32_t kRawByte = 0x110000;

// The Hangul syllables, decomposed and composed by rule.
constexpr std::uint32_t kSyllableBase = 0xAC00;
constexpr std::uint32_t kLeadingBase = 0x1100;
constexpr std::uint32_t kVowelBase = 0x1161;
constexpr std::uint32_t kTrailingBase = 0x11A7;
constexpr std::uint32_t kLeadingCount = 19;
constexpr std::uint32_t kVowelCount = 21;
constexpr std::uint32_t kTrailingCount = 28;
constexpr std::uint32_t kSyllableCount = kLeadingCount * kVowelCount * kTrailingCount;

int CombiningClassOf(std::uint32_t code) {
  if (code < kCombiningClasses.front().first) {
    return 0;
  }
  const auto* const range = std::upper_bound(
      kCombiningClasses.begin(), kCombiningClasses.end(), code,
      [](std::uint32_t value, const CombiningClasses& entry) { return value < entry.first; });
  if (range == kCombiningClasses.begin()) {
    return 0;
  }
  const CombiningClasses& entry = *std::prev(range);
  return code <= entry.last ? entry.combiningClass : 0;
}

void Decompose(std::uint32_t code, std::vector<std::uint32_t>& out) {
  if (code >= kSyllableBase && code < kSyllableBase + kSyllableCount) {
    const std::uint32_t index = code - kSyllableBase;
    out.push_back(kLeadingBase + index / (kVowelCount * kTrailingCount));
    out.push_back(kVowelBase + (index % (kVowelCount * kTrailingCount)) / kTrailingCount);
    if (index % kTrailingCount != 0) {
      out.push_back(kTrailingBase + index % kTrailingCount);
    }
    return;
  }
  if (code < kCanonicalDecompositions.front().from) {
    out.push_back(code);
    return;
  }
  const auto* const entry =
      std::lower_bound(kCanonicalDecompositions.begin(), kCanonicalDecompositions.end(), code,
                       [](const CanonicalDecomposition& decomposition, std::uint32_t value) {
                         return decomposition.from < value;
                       });
  if (entry == kCanonicalDecompositions.end() || entry->from != code) {
    out.push_back(code);
    return;
  }
  Decompose(entry->first, out);
  if (entry->second != 0) {
    Decompose(entry->second, out);
  }
}

std::optional<std::uint32_t> Composed(std::uint32_t first, std::uint32_t second) {
  if (first >= kLeadingBase && first < kLeadingBase + kLeadingCount && second >= kVowelBase &&
      second < kVowelBase + kVowelCount) {
    return kSyllableBase +
           ((first - kLeadingBase) * kVowelCount + (second - kVowelBase)) * kTrailingCount;
  }
  if (first >= kSyllableBase && first < kSyllableBase + kSyllableCount &&
      (first - kSyllableBase) % kTrailingCount == 0 && second > kTrailingBase &&
      second < kTrailingBase + kTrailingCount) {
    return first + (second - kTrailingBase);
  }
  const auto* const entry = std::lower_bound(
      kCompositions.begin(), kCompositions.end(), std::pair{first, second},
      [](const Composition& composition, const std::pair<std::uint32_t, std::uint32_t>& pair) {
        return std::tie(composition.first, composition.second) < std::tie(pair.first, pair.second);
      });
  if (entry == kCompositions.end() || entry->first != first || entry->second != second) {
    return std::nullopt;
  }
  return entry->composite;
}

// Marks of a run of non-starters in the order of their classes; marks of one class keep theirs.
void OrderCanonically(std::vector<std::uint32_t>& codes, std::vector<int>& classes) {
  for (std::size_t at = 1; at < codes.size(); ++at) {
    const int combining = classes[at];
    if (combining == 0) {
      continue;
    }
    for (std::size_t back = at; back > 0 && classes[back - 1] > combining; --back) {
      std::swap(codes[back - 1], codes[back]);
      std::swap(classes[back - 1], classes[back]);
    }
  }
}

// Each mark composes with the last starter before it unless a mark of its class or a higher
// one, or a starter, stands between them.
void Compose(std::vector<std::uint32_t>& codes, const std::vector<int>& classes) {
  if (codes.empty()) {
    return;
  }
  constexpr int kBlocked = 256;
  std::size_t starter = 0;
  int lastClass = classes[0] == 0 ? 0 : kBlocked;
  std::size_t kept = 1;
  for (std::size_t at = 1; at < codes.size(); ++at) {
    const std::uint32_t code = codes[at];
    const int combining = classes[at];
    // Below kNfcStableBelow nothing is the second of a pair.
    if ((lastClass < combining || lastClass == 0) && code >= kNfcStableBelow) {
      if (const std::optional<std::uint32_t> composite = Composed(codes[starter], code)) {
        codes[starter] = *composite;
        continue;
      }
    }
    if (combining == 0) {
      starter = kept;
    }
    lastClass = combining;
    codes[kept++] = code;
  }
  codes.resize(kept);
}

// Into `normal`; the lists of code points and classes are kept from call to call, as a table
// whose ids all need the work would otherwise make them anew for every row.
void SlowNfc(std::string_view text, std::string& normal) {
  thread_local std::vector<std::uint32_t> codes;
  thread_local std::vector<int> classes;
  codes.clear();
  classes.clear();
  while (!text.empty()) {
    const std::optional<CodePoint> code = DecodeAt(text);
    if (!code) {
      codes.push_back(kRawByte + static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    Decompose(code->value, codes);
    text.remove_prefix(code->length);
  }
  for (const std::uint32_t code : codes) {
    classes.push_back(code >= kRawByte ? 0 : CombiningClassOf(code));
  }
  OrderCanonically(codes, classes);
  // Composing shortens the list; the classes still stand beside the codes not yet reached.
  Compose(codes, classes);
  normal.clear();
  for (const std::uint32_t code : codes) {
    if (code >= kRawByte) {
      normal.push_back(static_cast<char>(code - kRawByte));
    } else {
      Encode(code, normal);
    }
  }
}

// Whether every code point is below kNfcStableBelow (bytes that are no UTF-8 aside).
bool PlainlyNfc(std::string_view text) {
  while (!text.empty()) {
    if (static_cast<unsigned char>(text.front()) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    const std::optional<CodePoint> code = DecodeAt(text);
    if (code && code->value >= kNfcStableBelow) {
      return false;
    }
    text.remove_prefix(code ? code->length : 1);
  }
  return true;
}

}  // namespace

std::string Nfc(std::string_view text) {
  if (PlainlyNfc(text)) {
    return std::string(text);
  }
  std::string normal;
  SlowNfc(text, normal);
  return normal;
}

std::string_view NfcOf(std::string_view text, std::string& buffer) {
  if (PlainlyNfc(text)) {
    return text;
  }
  SlowNfc(text, buffer);
  return buffer;
}
