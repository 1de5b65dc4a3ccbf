/*
 * Folds text one code point at a time: decoded, looked up by binary search in the ordered fold
 * table, then encoded again.
 */
#include "tables/case_folding.h"

#include <algorithm>

#include "files/utf8_code_points.h"
#include "tables/case_fold_table.h"

std::uint32_t CaseFoldedCodePoint(std::uint32_t value) {
  const auto* const fold =
      std::lower_bound(kCaseFolds.begin(), kCaseFolds.end(), value,
                       [](const CaseFold& entry, std::uint32_t code) { return entry.from < code; });
  // The search can land on a larger entry, so only an exact match folds.
  return fold != kCaseFolds.end() && fold->from == value ? fold->to : value;
}

std::string CaseFolded(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  while (!text.empty()) {
    const std::optional<CodePoint> code = DecodeAt(text);
    // Copying a single byte keeps the loop advancing over malformed input.
    if (!code) {
      folded += text.front();
      text.remove_prefix(1);
      continue;
    }
    Encode(CaseFoldedCodePoint(code->value), folded);
    text.remove_prefix(code->length);
  }
  return folded;
}
