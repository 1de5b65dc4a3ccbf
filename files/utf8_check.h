#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The byte-order mark some programs put before UTF-8 text; no part of the text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Checks that text which arrives in pieces is UTF-8; a character may be split between two
// pieces.
class Utf8Check {
 public:
  // Where in `bytes` the first byte is that no UTF-8 text can have after the bytes before it:
  // a byte that begins no character, or one that does not go on the character begun (which
  // rules out overlong forms, surrogates and code points beyond U+10FFFF); nothing when there
  // is none. A character cut off by the end of `bytes` is taken to go on in the next piece.
  std::optional<std::size_t> FirstInvalid(std::string_view bytes);
  // Whether the bytes so far end inside a character.
  bool InsideCharacter() const { return needed_ > 0; }

 private:
  int needed_ = 0;  // the bytes still to come of the character begun
  // The range of the next of them: narrower after some first bytes than the usual 80..BF.
  unsigned char lowest_ = 0x80;
  unsigned char highest_ = 0xBF;
};
