#include "code_page_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace {

std::string UpperAscii(std::string_view name) {
  std::string upper(name);
  std::ranges::transform(upper, upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}

// The number after a prefix, when the rest of the name is that number and nothing else.
std::optional<unsigned> NumberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(prefix.size());
  unsigned number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return number;
}

constexpr std::array<std::pair<std::string_view, unsigned>, 10> kWholeNames{{
    {"UTF-8", kUtf8CodePage},
    {"UTF8", kUtf8CodePage},
    {"US-ASCII", kUsAsciiCodePage},
    {"ASCII", kUsAsciiCodePage},
    {"ANSI_X3.4-1968", kUsAsciiCodePage},
    {"US", kUsAsciiCodePage},
    {"LATIN1", 28591},
    {"LATIN-9", 28605},
    {"KOI8-R", 20866},
    {"KOI8-U", 21866},
}};

// Windows' ANSI code pages and the DOS (OEM) ones, all of a byte per character.
constexpr std::array<unsigned, 26> kNumberedCodePages{
    437, 737, 775, 850, 852,  855,  857,  858,  860,  861,  862,  863,  864,
    865, 866, 869, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

std::optional<unsigned> Numbered(std::optional<unsigned> number) {
  if (number && std::ranges::find(kNumberedCodePages, *number) != kNumberedCodePages.end()) {
    return number;
  }
  return std::nullopt;
}

// ISO-8859-n is code page 28590 + n on Windows; the parts without a Windows code page of that
// number (10, 11, 12, 14, 16) are left out.
std::optional<unsigned> Iso8859(std::optional<unsigned> part) {
  if (part && ((*part >= 1 && *part <= 9) || *part == 13 || *part == 15)) {
    return 28590 + *part;
  }
  return std::nullopt;
}

}  // namespace

std::optional<unsigned> CodePageOfName(std::string_view name) {
  const std::string upper = UpperAscii(name);
  for (const auto& [whole, codePage] : kWholeNames) {
    if (upper == whole) {
      return codePage;
    }
  }
  for (const std::string_view prefix : {"WINDOWS-", "CP", "IBM"}) {
    if (const auto codePage = Numbered(NumberAfter(upper, prefix))) {
      return codePage;
    }
  }
  for (const std::string_view prefix : {"ISO-8859-", "ISO8859-", "ISO_8859-"}) {
    if (const auto codePage = Iso8859(NumberAfter(upper, prefix))) {
      return codePage;
    }
  }
  return std::nullopt;
}
