#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

// What the first bytes of a text are in a character set.
struct Decoded {
  enum class Outcome {
    Character,
    NoCharacter,  // bytes that stand for no character of the set
    CutOff,       // the beginning of a character that the bytes end in
  };
  Outcome outcome = Outcome::NoCharacter;
  char32_t codePoint = 0;
  std::size_t length = 0;  // the bytes of the character
};

// A character set of iconv's conversions: UTF-8, or a set of a byte per character given by what
// each byte stands for.
class CharacterSet {
 public:
  // What a byte stands for when it is no character of the set.
  static constexpr char32_t kNone = 0xFFFFFFFF;
  using ByteTable = std::array<char32_t, 256>;

  static CharacterSet Utf8() { return {}; }
  static CharacterSet SingleByte(const ByteTable& characters);
  // The bytes 00 to 7F as themselves, no others.
  static CharacterSet UsAscii();

  // The first character of the bytes, which are not empty.
  Decoded Decode(std::span<const char> bytes) const;

  // The character's bytes, written to the start of `bytes`, and their count; 0 when the set
  // lacks the character.
  std::size_t Encode(char32_t codePoint, std::array<char, 4>& bytes) const;

 private:
  CharacterSet() = default;

  bool utf8_ = true;
  ByteTable characters_{};
  std::vector<std::pair<char32_t, unsigned char>> bytesByCharacter_;  // sorted by character
};
