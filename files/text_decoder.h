#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/line_count.h"
#include "files/utf16_text.h"
#include "files/utf8_check.h"

// How the bytes of a text file without a byte-order mark are characters.
enum class TextEncoding { Utf8, Windows1252 };

// What a TextDecoder reads, and how its messages name the text.
struct TextDecoding {
  TextEncoding encoding = TextEncoding::Utf8;
  std::string name = "the text";
  // What the message about bytes that are no UTF-8 adds when no byte-order mark said UTF-8,
  // e.g. which option would read them.
  std::string notUtf8Advice;
};

// Turns the bytes of a text file, piece by piece as they are read, into UTF-8 text. A
// byte-order mark names the encoding and is no part of the text: UTF-8, UTF-16 little- or
// big-endian. It names it also where the encoding asked for is another, as a program that
// writes the mark writes the encoding it names. Without one, the text is in the encoding asked
// for. Bytes that are not text of the encoding are an error naming their line; none of them
// is ever handed on.
class TextDecoder {
 public:
  explicit TextDecoder(TextDecoding decoding) : decoding_(std::move(decoding)) {}

  // The UTF-8 text of the next piece of bytes (valid until the next call): the piece itself
  // where it is UTF-8 already. Empty while the first bytes are too few to tell a byte-order
  // mark. Raises TiralError, "line N: ...", at bytes that are no text of the encoding.
  std::string_view Decode(std::string_view bytes);
  // At the end of the bytes: the text still held back, raising TiralError when the bytes end
  // inside a character.
  std::string_view Finish();

 private:
  enum class Form { Unknown, Utf8, MarkedUtf8, Utf16, Windows1252 };

  std::string_view Begin(std::string_view bytes);
  std::string_view DecodeKnown(std::string_view bytes);
  [[noreturn]] void Fail(std::string_view textBefore, const std::string& problem) const;
  std::string NotUtf8() const;
  std::string Utf16Problem(const Utf16Text::Fault& fault) const;

  TextDecoding decoding_;
  Form form_ = Form::Unknown;
  std::string start_;  // the first bytes while they are too few to tell a byte-order mark
  std::string text_;   // text decoded into a buffer of its own
  Utf8Check utf8_;
  std::optional<Utf16Text> utf16_;
  LineCount lines_;
};
