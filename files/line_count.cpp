#include "files/line_count.h"

#include "files/byte_blocks.h"

namespace {

#if defined(__SSE2__)
// The line ends among the bytes from `at` on, sixteen at a time (all x86-64 processors compare
// them at once) and without a branch, up to where fewer than 33 are left, since each byte's
// successor is looked at; moves `at` past them. A byte ends a line when it is an LF, or a CR
// whose successor is no LF: each adds one to its lane of a counter, which is emptied before a
// lane can overflow.
long CountInBlocks(std::string_view text, std::size_t& at) {
  constexpr std::size_t kBlock = sizeof(__m128i);
  constexpr std::size_t kStep = 2 * kBlock;
  constexpr int kMostSteps = 127;  // two blocks a step: at most 254 in a lane
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const auto ends = [&](std::size_t start) {
    const __m128i block = LoadBlock(text, start);
    return _mm_or_si128(_mm_cmpeq_epi8(block, lineFeed),
                        _mm_andnot_si128(_mm_cmpeq_epi8(LoadBlock(text, start + 1), lineFeed),
                                         _mm_cmpeq_epi8(block, carriageReturn)));
  };
  long lineEnds = 0;
  while (at + kStep < text.size()) {
    __m128i counts = _mm_setzero_si128();
    for (int step = 0; step < kMostSteps && at + kStep < text.size(); ++step, at += kStep) {
      counts = _mm_sub_epi8(_mm_sub_epi8(counts, ends(at)), ends(at + kBlock));
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    lineEnds += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  }
  return lineEnds;
}
#else
// Elsewhere every byte is counted one by one.
long CountInBlocks(std::string_view /*text*/, std::size_t& /*at*/) {
  return 0;
}
#endif

}  // namespace

void LineCount::Add(std::string_view text) {
  if (text.empty()) {
    return;
  }
  std::size_t at = 0;
  if (afterCarriageReturn_ && text.front() == '\n') {
    at = 1;  // the LF of a CR LF split between two pieces
  }
  // A CR that the blocks end with was not counted if an LF follows it, so the LF counts.
  lineEnds_ += CountInBlocks(text, at);
  bool afterCarriageReturn = false;
  for (; at < text.size(); ++at) {
    const char byte = text[at];
    if (byte == '\r' || (byte == '\n' && !afterCarriageReturn)) {
      ++lineEnds_;
    }
    afterCarriageReturn = byte == '\r';
  }
  afterCarriageReturn_ = afterCarriageReturn;
}

long LineCount::LineAfter(std::string_view text) const {
  LineCount count = *this;
  count.Add(text);
  return count.Line();
}
