#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Turns UTF-16 text that arrives in pieces into UTF-8; a code unit, and the two surrogates of a
// character outside the Basic Multilingual Plane, may be split between pieces.
class Utf16Text {
 public:
  enum class ByteOrder { LittleEndian, BigEndian };
  // What stops the text from being UTF-16.
  struct Fault {
    enum class Kind { UnpairedSurrogate, OddLength };
    Kind kind = Kind::UnpairedSurrogate;
    std::uint16_t unit = 0;  // the unpaired surrogate
  };

  explicit Utf16Text(ByteOrder order) : order_(order) {}

  // Appends the characters of `bytes` to `out`; at a fault, those before it and the fault.
  std::optional<Fault> Append(std::string_view bytes, std::string& out);
  // At the end of the text: the fault of a character left unfinished.
  std::optional<Fault> Finish() const;

 private:
  ByteOrder order_;
  std::optional<unsigned char> oddByte_;  // the first byte of a code unit split between pieces
  std::uint16_t highSurrogate_ = 0;       // a high surrogate waiting for its low one, or 0
};
