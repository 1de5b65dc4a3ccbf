/*
 * Converts between bytes and code points one character at a time, either by the rules of UTF-8 or
 * through a table of 256 entries. A single-byte set keeps the table for decoding and a list sorted
 * by character, built from it once, for encoding. Decode and Encode choose their path by the same
 * flag. Failure comes back as a value: a Decoded without a character, or a length of 0.
 */
#include "character_set.h"

#include <algorithm>

namespace {

unsigned char ByteAt(std::span<const char> bytes, std::size_t index) {
  // Where char is signed, a byte from 80 on would otherwise be negative and useless as a table
  // index.
  return static_cast<unsigned char>(bytes[index]);
}

Decoded DecodeUtf8(std::span<const char> bytes) {
  const unsigned char lead = ByteAt(bytes, 0);
  if (lead < 0x80) {
    return {Decoded::Outcome::Character, lead, 1};
  }
  std::size_t length = 0;
  char32_t codePoint = 0;
  // C0 and C1 could only begin overlong forms, and 80 to BF only continue a character, so none of
  // them is a lead byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07U;
  } else {
    return {};
  }
  // The second byte's range shuts out the overlong forms, the surrogates and whatever lies
  // beyond U+10FFFF, so that a character cut off after it is known to be one.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead == 0xE0) {
    low = 0xA0;
  } else if (lead == 0xED) {
    high = 0x9F;
  } else if (lead == 0xF0) {
    low = 0x90;
  } else if (lead == 0xF4) {
    high = 0x8F;
  }
  // E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC, the euro sign, after
  // the third.
  for (std::size_t index = 1; index < length; ++index) {
    if (index == bytes.size()) {
      return {Decoded::Outcome::CutOff, 0, 0};
    }
    const unsigned char next = ByteAt(bytes, index);
    if (next < low || next > high) {
      return {};
    }
    codePoint = (codePoint << 6U) | (next & 0x3FU);
    // The narrowed range holds for the second byte only; later ones may be anything from 80 to BF.
    low = 0x80;
    high = 0xBF;
  }
  return {Decoded::Outcome::Character, codePoint, length};
}

std::size_t EncodeUtf8(char32_t codePoint, std::array<char, 4>& bytes) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (codePoint < 0x80) {
    bytes[0] = byte(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    bytes[0] = byte(0xC0U | (codePoint >> 6U));
    bytes[1] = byte(0x80U | (codePoint & 0x3FU));
    return 2;
  }
  // This must come before the three-byte case, which would otherwise encode surrogates.
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
    return 0;
  }
  if (codePoint < 0x10000) {
    bytes[0] = byte(0xE0U | (codePoint >> 12U));
    bytes[1] = byte(0x80U | ((codePoint >> 6U) & 0x3FU));
    bytes[2] = byte(0x80U | (codePoint & 0x3FU));
    return 3;
  }
  if (codePoint < 0x110000) {
    bytes[0] = byte(0xF0U | (codePoint >> 18U));
    bytes[1] = byte(0x80U | ((codePoint >> 12U) & 0x3FU));
    bytes[2] = byte(0x80U | ((codePoint >> 6U) & 0x3FU));
    bytes[3] = byte(0x80U | (codePoint & 0x3FU));
    return 4;
  }
  return 0;
}

}  // namespace

CharacterSet CharacterSet::SingleByte(const ByteTable& characters) {
  CharacterSet set;
  set.utf8_ = false;
  set.characters_ = characters;
  for (std::size_t byte = 0; byte < characters.size(); ++byte) {
    if (characters[byte] != kNone) {
      // Bytes are added in ascending order, which the stable sort below keeps among equal
      // characters.
      set.bytesByCharacter_.emplace_back(characters[byte], static_cast<unsigned char>(byte));
    }
  }
  // A character that two bytes stand for is written as the first of them.
  std::ranges::stable_sort(set.bytesByCharacter_, {}, &std::pair<char32_t, unsigned char>::first);
  return set;
}

CharacterSet CharacterSet::UsAscii() {
  ByteTable characters{};
  for (std::size_t byte = 0; byte < characters.size(); ++byte) {
    characters[byte] = byte < 0x80 ? static_cast<char32_t>(byte) : kNone;
  }
  return SingleByte(characters);
}

Decoded CharacterSet::Decode(std::span<const char> bytes) const {
  if (utf8_) {
    return DecodeUtf8(bytes);
  }
  const char32_t codePoint = characters_[ByteAt(bytes, 0)];
  if (codePoint == kNone) {
    return {};
  }
  return {Decoded::Outcome::Character, codePoint, 1};
}

std::size_t CharacterSet::Encode(char32_t codePoint, std::array<char, 4>& bytes) const {
  if (utf8_) {
    return EncodeUtf8(codePoint, bytes);
  }
  // The search relies on the order SingleByte set up, and stops at the first of equal entries, so
  // at the lowest byte.
  const auto found = std::ranges::lower_bound(bytesByCharacter_, codePoint, {},
                                              &std::pair<char32_t, unsigned char>::first);
  if (found == bytesByCharacter_.end() || found->first != codePoint) {
    return 0;
  }
  bytes[0] = static_cast<char>(found->second);
  return 1;
}
