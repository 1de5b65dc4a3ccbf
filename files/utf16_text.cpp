/*
 * Pairs bytes into code units and surrogates into characters. What a piece leaves unfinished waits
 * in oddByte_ and highSurrogate_ for the next Append, or for Finish to report.
 */
#include "files/utf16_text.h"

#include "files/utf8_code_points.h"

namespace {

bool IsHighSurrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::optional<Utf16Text::Fault> Utf16Text::Append(std::string_view bytes, std::string& out) {
  // Two bytes become at most three in UTF-8; the 4 covers a character completed from the previous
  // piece.
  out.reserve(out.size() + bytes.size() / 2 * 3 + 4);
  std::size_t at = 0;
  for (;;) {
    unsigned char first = 0;
    if (oddByte_) {
      first = *oddByte_;
    } else if (at < bytes.size()) {
      first = static_cast<unsigned char>(bytes[at++]);
    } else {
      return std::nullopt;
    }
    // The byte has no partner yet, so it is kept; an empty piece puts a waiting byte back
    // unchanged.
    if (at == bytes.size()) {
      oddByte_ = first;
      return std::nullopt;
    }
    oddByte_.reset();
    const auto second = static_cast<unsigned char>(bytes[at++]);
    const std::uint32_t low = order_ == ByteOrder::LittleEndian ? first : second;
    const std::uint32_t high = order_ == ByteOrder::LittleEndian ? second : first;
    const std::uint32_t unit = (high << 8U) | low;
    if (highSurrogate_ != 0) {
      if (!IsLowSurrogate(unit)) {
        return Fault{Fault::Kind::UnpairedSurrogate, highSurrogate_};
      }
      // Each surrogate gives ten bits: D83D DE00 is 10000 + F400 + 200 = 1F600.
      Encode(0x10000U + ((highSurrogate_ - 0xD800U) << 10U) + (unit - 0xDC00U), out);
      highSurrogate_ = 0;
    } else if (IsHighSurrogate(unit)) {
      highSurrogate_ = static_cast<std::uint16_t>(unit);
    } else if (IsLowSurrogate(unit)) {
      return Fault{Fault::Kind::UnpairedSurrogate, static_cast<std::uint16_t>(unit)};
    } else {
      Encode(unit, out);
    }
  }
}

std::optional<Utf16Text::Fault> Utf16Text::Finish() const {
  // Tested first: a high surrogate followed by a single byte is reported as unpaired, not as an
  // odd length.
  if (highSurrogate_ != 0) {
    return Fault{Fault::Kind::UnpairedSurrogate, highSurrogate_};
  }
  if (oddByte_) {
    return Fault{Fault::Kind::OddLength};
  }
  return std::nullopt;
}
