#include "files/utf8_check.h"

#include <bit>

#include "files/byte_blocks.h"

namespace {

// Where the first byte at or after `at` is that is no ASCII: sixteen bytes at once where the
// processor tests them so (every x86-64 one), as tables are mostly ASCII.
std::size_t SkipAscii(std::string_view bytes, std::size_t at) {
#if defined(__SSE2__)
  constexpr std::size_t kBlock = sizeof(__m128i);
  // Four blocks a step while all are ASCII; then the block with the first other byte.
  for (; at + 4 * kBlock <= bytes.size(); at += 4 * kBlock) {
    const __m128i any = _mm_or_si128(
        _mm_or_si128(LoadBlock(bytes, at), LoadBlock(bytes, at + kBlock)),
        _mm_or_si128(LoadBlock(bytes, at + 2 * kBlock), LoadBlock(bytes, at + 3 * kBlock)));
    if (_mm_movemask_epi8(any) != 0) {
      break;
    }
  }
  for (; at + kBlock <= bytes.size(); at += kBlock) {
    // The high bit of each byte.
    if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(LoadBlock(bytes, at)));
        high != 0) {
      return at + static_cast<std::size_t>(std::countr_zero(high));
    }
  }
#endif
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) {
    ++at;
  }
  return at;
}

}  // namespace

std::optional<std::size_t> Utf8Check::FirstInvalid(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (needed_ == 0) {
      at = SkipAscii(bytes, at);
      if (at == bytes.size()) {
        break;
      }
    }
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (needed_ > 0) {
      if (byte < lowest_ || byte > highest_) {
        return at;
      }
      --needed_;
      lowest_ = 0x80;
      highest_ = 0xBF;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      needed_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      needed_ = 2;
      if (byte == 0xE0) {
        lowest_ = 0xA0;  // below: an overlong form
      } else if (byte == 0xED) {
        highest_ = 0x9F;  // above: a surrogate
      }
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      needed_ = 3;
      if (byte == 0xF0) {
        lowest_ = 0x90;  // below: an overlong form
      } else if (byte == 0xF4) {
        highest_ = 0x8F;  // above: beyond U+10FFFF
      }
    } else {
      return at;  // a continuation byte, C0 or C1 (overlong), or F5..FF
    }
  }
  return std::nullopt;
}
