/*
 * Folds UTF-8 text one code point at a time, copying a byte that begins none and resuming right
 * after it.
 */
#include "groups/case_folding.h"

#include <algorithm>

#include "files/utf8_code_points.h"
#include "groups/case_fold_table.h"

std::string CaseFolded(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  while (!text.empty()) {
    const std::optional<CodePoint> code = DecodeAt(text);
    if (!code) {
      folded += text.front();
      text.remove_prefix(1);
      continue;
    }
    // The search needs kCaseFolds sorted by from; a code point without an entry is encoded
    // unchanged.
    const auto* const fold = std::lower_bound(
        kCaseFolds.begin(), kCaseFolds.end(), code->value,
        [](const CaseFold& entry, std::uint32_t value) { return entry.from < value; });
    Encode(fold != kCaseFolds.end() && fold->from == code->value ? fold->to : code->value, folded);
    text.remove_prefix(code->length);
  }
  return folded;
}
