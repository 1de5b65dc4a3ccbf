#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A code point of UTF-8 text and the number of bytes it takes.
struct CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 1;
};

// The code point at the start of `text` (not empty); nothing for bytes that are no valid UTF-8
// (a lone continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<CodePoint> DecodeAt(std::string_view text);

// Appends the code point as UTF-8.
void Encode(std::uint32_t value, std::string& out);
