/*
 * Builds the name character by character, then repairs it as a whole. The order of the repairs
 * matters: the device check looks at the name after replacement, the cut follows the inserted '_'
 * so that the limit still holds, and trailing dots and blanks are replaced last because the cut
 * may expose one.
 */
#include "cli/safe_file_name.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "files/utf8_code_points.h"

namespace {

constexpr char kReplacement = '_';
constexpr std::string_view kForbidden = "<>:\"/\\|?*";

bool Replaced(std::uint32_t value) {
  const bool control = value < 0x20 || (value >= 0x7F && value <= 0x9F);
  // The test for ASCII comes before the cast, which would otherwise fold a larger value onto a
  // forbidden character: U+013C would become 0x3C, '<'.
  return control ||
         (value < 0x80 && kForbidden.find(static_cast<char>(value)) != std::string_view::npos);
}

char AsciiUpper(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// Windows' device names, which no file may be called, whatever follows the first dot.
bool IsReservedName(std::string_view name) {
  // Without a dot, find gives npos and the whole name is the base; "nul.tar.gz" gives "nul".
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') {
    base.remove_suffix(1);
  }
  std::string upper;
  std::transform(base.begin(), base.end(), std::back_inserter(upper), AsciiUpper);
  constexpr std::array<std::string_view, 6> kDevices{"CON", "PRN",    "AUX",
                                                     "NUL", "CONIN$", "CONOUT$"};
  if (std::ranges::find(kDevices, upper) != kDevices.end()) {
    return true;
  }
  // COM and LPT with a digit, or with a superscript one, two or three.
  constexpr std::array<std::string_view, 2> kPorts{"COM", "LPT"};
  return std::ranges::any_of(kPorts, [&upper](std::string_view port) {
    if (!upper.starts_with(port)) {
      return false;
    }
    // What follows the port must be one digit, so "COM10" is not reserved. A superscript takes two
    // bytes in UTF-8 and is therefore compared as a string.
    const std::string_view number = std::string_view(upper).substr(port.size());
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\u00B9" ||
           number == "\u00B2" || number == "\u00B3";
  });
}

// Cuts the name to at most `longest` bytes, between two characters (the name is valid UTF-8).
void CutBetweenCharacters(std::string& name, std::size_t longest) {
  if (name.size() <= longest) {
    return;
  }
  std::size_t end = longest;
  // name[end] is the first byte to go. While it continues a character, the cut moves back to that
  // character's first byte: with a two-byte character at 119 and 120 and a limit of 120, 119 bytes
  // stay.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0U) == 0x80U) {
    --end;
  }
  name.resize(end);
}

}  // namespace

std::string SafeFileName(std::string_view text) {
  std::string name;
  name.reserve(text.size());
  while (!text.empty()) {
    const std::optional<CodePoint> code = DecodeAt(text);
    if (!code || Replaced(code->value)) {
      name += kReplacement;
    } else {
      name.append(text.substr(0, code->length));
    }
    // A byte that does not decode is passed over alone, so the loop always advances and decoding
    // resumes at the next byte.
    text.remove_prefix(code ? code->length : 1);
  }
  for (char& byte : name) {
    if (byte != '.') {
      break;
    }
    byte = kReplacement;
  }
  if (IsReservedName(name)) {
    name.insert(name.begin(), kReplacement);
  }
  CutBetweenCharacters(name, kLongestSafeName);
  // One byte replaces one byte, so the length stays within the limit: "a. ." becomes "a___".
  for (auto at = name.rbegin(); at != name.rend() && (*at == '.' || *at == ' '); ++at) {
    *at = kReplacement;
  }
  if (name.empty()) {
    name = kReplacement;
  }
  return name;
}
