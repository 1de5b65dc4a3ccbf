/*
 * Converts between Windows-1252 and UTF-8 through one table, indexed by byte in one direction and
 * searched by code point in the other, so both directions agree. Only the bytes 80..9F need it, as
 * the others equal their code points.
 */
#include "files/windows1252_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "files/utf8_code_points.h"

namespace {

// The characters of 80..9F; from A0 on, a byte is the code point of its own number.
constexpr std::array<std::uint16_t, 32> kFrom80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

void AppendWindows1252(std::string_view bytes, std::string& out) {
  out.reserve(out.size() + bytes.size());
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x80) {
      continue;
    }
    out.append(bytes.substr(start, at - start));  // ASCII as it is
    // Byte 80 goes through the table to U+20AC, while E4 is itself the code point U+00E4.
    Encode(byte < 0xA0 ? kFrom80[byte - 0x80U] : byte, out);
    start = at + 1;
  }
  out.append(bytes.substr(start));
}

std::optional<std::string> Windows1252Of(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::optional<CodePoint> point = DecodeAt(utf8);
    if (!point) {
      return std::nullopt;
    }
    utf8.remove_prefix(point->length);
    // U+0080..U+009F are left to the table: U+0081 is in it, U+0080 is not and so has no byte.
    if (point->value < 0x80 || (point->value >= 0xA0 && point->value <= 0xFF)) {
      bytes.push_back(static_cast<char>(point->value));
      continue;
    }
    const auto* const found = std::find(kFrom80.begin(), kFrom80.end(), point->value);
    if (found == kFrom80.end()) {
      return std::nullopt;
    }
    // U+0178 stands at index 31, which gives 9F.
    bytes.push_back(static_cast<char>(0x80 + (found - kFrom80.begin())));
  }
  return bytes;
}
