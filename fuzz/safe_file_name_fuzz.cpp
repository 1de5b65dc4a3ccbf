// Any bytes as an id: the report name made of it is always one safe name (not empty, at most
// 120 bytes of valid UTF-8, no folder, no character or device name Windows refuses, no leading
// dot, no trailing dot or blank), the same for the same id, and kept as it is when made again.
// Its case-folded form is valid UTF-8 again and folds to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/safe_file_name.h"
#include "property.h"
#include "tables/case_folding.h"

namespace {

// Whether the bytes are valid UTF-8, by the rules of the standard (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), checked apart from the code under test.
bool ValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t low = 0;
    std::uint32_t value = 0;
    if (byte < 0x80) {
      ++at;
      continue;
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
      value = byte & 0x1FU;
      low = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      value = byte & 0x0FU;
      low = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      value = byte & 0x07U;
      low = 0x10000;
    } else {
      return false;
    }
    if (at + length > text.size()) {
      return false;
    }
    for (std::size_t next = 1; next < length; ++next) {
      const auto continuation = static_cast<unsigned char>(text[at + next]);
      if ((continuation & 0xC0U) != 0x80U) {
        return false;
      }
      value = (value << 6U) | (continuation & 0x3FU);
    }
    if (value < low || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& letter : upper) {
    if (letter >= 'a' && letter <= 'z') {
      letter = static_cast<char>(letter - 'a' + 'A');
    }
  }
  return upper;
}

bool ReservedByWindows(std::string_view name) {
  std::string base = Upper(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') {
    base.pop_back();
  }
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (base == device) {
      return true;
    }
  }
  for (const char* port : {"COM", "LPT"}) {
    for (int digit = 0; digit <= 9; ++digit) {
      if (base == port + std::to_string(digit)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string id(reinterpret_cast<const char*>(data), size);
  const std::string name = SafeFileName(id);
  Require(!name.empty(), "a name is never empty");
  Require(name.size() <= kLongestSafeName, "a name is at most 120 bytes");
  Require(ValidUtf8(name), "a name is valid UTF-8");
  for (const char byte : name) {
    const auto code = static_cast<unsigned char>(byte);
    Require(code >= 0x20 && code != 0x7F, "a name holds no control character");
    Require(std::string_view("<>:\"/\\|?*").find(byte) == std::string_view::npos,
            "a name holds no character Windows refuses, no folder separator");
  }
  Require(name.front() != '.', "a name is no hidden file and no \"..\"");
  Require(name.back() != '.' && name.back() != ' ', "a name ends in no dot or blank");
  Require(!ReservedByWindows(name), "a name is no device of Windows");
  Require(SafeFileName(id) == name, "the same id gives the same name");
  Require(SafeFileName(name) == name, "a safe name is kept as it is");
  const std::string folded = CaseFolded(name);
  Require(ValidUtf8(folded), "a folded name is valid UTF-8");
  Require(CaseFolded(folded) == folded, "a folded name folds to itself");
  return 0;
}
