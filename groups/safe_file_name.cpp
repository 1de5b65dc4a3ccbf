/*
 * Turns arbitrary text into a file name and folds the case of names, both one UTF-8 character at a
 * time through DecodeAt. SafeFileName replaces what may not stand in a name, then mends the start,
 * device names, length and end in that order; CaseFolded looks each character up in kCaseFolds and
 * writes it back with Encode. Bytes that are not valid UTF-8 become '_' in the first and are kept
 * as they are in the second.
 */
#include "groups/safe_file_name.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "groups/case_fold_table.h"

namespace {

constexpr char kReplacement = '_';
constexpr std::string_view kForbidden = "<>:\"/\\|?*";

// The code point at the start of `text` and its length in bytes; nothing for bytes that are no
// valid UTF-8 (a lone continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
struct CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 1;
};

// `text` must not be empty, as its first byte is read at once. For the bytes C3 BC the first gives
// length 2 and value 0x03, and the second makes it (0x03 << 6) | 0x3C = 0xFC, the letter ü.
std::optional<CodePoint> DecodeAt(std::string_view text) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char first = byte(0);
  if (first < 0x80) {
    return CodePoint{first, 1};
  }
  std::size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t lowest = 0;
  if ((first & 0xE0U) == 0xC0U) {
    length = 2;
    value = first & 0x1FU;
    lowest = 0x80;
  } else if ((first & 0xF0U) == 0xE0U) {
    length = 3;
    value = first & 0x0FU;
    lowest = 0x800;
  } else if ((first & 0xF8U) == 0xF0U) {
    length = 4;
    value = first & 0x07U;
    lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) {
    return std::nullopt;
  }
  for (std::size_t at = 1; at < length; ++at) {
    if ((byte(at) & 0xC0U) != 0x80U) {
      return std::nullopt;
    }
    value = (value << 6U) | (byte(at) & 0x3FU);
  }
  // The shortest form is required: C0 AF would decode to 0x2F, a slash, but lies below the 0x80
  // that two bytes must reach.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return CodePoint{value, length};
}

void Encode(std::uint32_t value, std::string& out) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0U | (value >> 6U));
    out += static_cast<char>(0x80U | (value & 0x3FU));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0U | (value >> 12U));
    out += static_cast<char>(0x80U | ((value >> 6U) & 0x3FU));
    out += static_cast<char>(0x80U | (value & 0x3FU));
  } else {
    out += static_cast<char>(0xF0U | (value >> 18U));
    out += static_cast<char>(0x80U | ((value >> 12U) & 0x3FU));
    out += static_cast<char>(0x80U | ((value >> 6U) & 0x3FU));
    out += static_cast<char>(0x80U | (value & 0x3FU));
  }
}

// The ASCII check must come before the cast: U+012F cut to one byte is 0x2F and would be taken for
// a slash.
bool Replaced(std::uint32_t value) {
  const bool control = value < 0x20 || (value >= 0x7F && value <= 0x9F);
  return control ||
         (value < 0x80 && kForbidden.find(static_cast<char>(value)) != std::string_view::npos);
}

char AsciiUpper(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// Windows' device names, which no file may be called, whatever follows the first dot.
bool IsReservedName(std::string_view name) {
  // Blanks before the dot do not count: "con .txt" gives "con", which matches CON below once in
  // capitals.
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
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0U) == 0x80U) {
    --end;
  }
  name.resize(end);
}

}  // namespace

// Different texts may give the same name ("a?" and "a*" both give "a_"), so a caller that needs
// distinct names has to see to it.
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
  // Cut after the insertion above, which may push the name over the limit, and before the end is
  // mended, because the cut can leave a dot or blank last. Replacing one byte by another keeps the
  // length.
  CutBetweenCharacters(name, kLongestSafeName);
  for (auto at = name.rbegin(); at != name.rend() && (*at == '.' || *at == ' '); ++at) {
    *at = kReplacement;
  }
  if (name.empty()) {
    name = kReplacement;
  }
  return name;
}

std::string CaseFolded(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  while (!name.empty()) {
    const std::optional<CodePoint> code = DecodeAt(name);
    if (!code) {
      folded += name.front();
      name.remove_prefix(1);
      continue;
    }
    // Needs kCaseFolds sorted by `from`. lower_bound stops at the first entry not below the value,
    // so the equality check is what keeps a character without a fold from taking its neighbour's.
    const auto* const fold = std::lower_bound(
        kCaseFolds.begin(), kCaseFolds.end(), code->value,
        [](const CaseFold& entry, std::uint32_t value) { return entry.from < value; });
    Encode(fold != kCaseFolds.end() && fold->from == code->value ? fold->to : code->value, folded);
    name.remove_prefix(code->length);
  }
  return folded;
}
