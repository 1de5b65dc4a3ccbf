/*
 * Shared helpers for fuzz targets: one ends the process when a property fails, the others turn raw
 * bytes and messages into the texts a target works on.
 */
#include "property.h"

#include <cstdio>

void Require(bool holds, std::string_view property) {
  if (holds) {
    return;
  }
  (void)std::fprintf(stderr, "Property violated: %.*s\n", static_cast<int>(property.size()),
                     property.data());
  __builtin_trap();
}

std::string UpToNul(const std::string& message) {
  // Without a NUL, find returns npos and substr keeps the whole message.
  return message.substr(0, message.find('\0'));
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes seen as characters
  return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string> ArgumentsOf(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    // The end of the text closes an argument as a NUL does, so empty text gives one empty argument
    // and a trailing NUL adds one.
    if (at == text.size() || text[at] == '\0') {
      arguments.emplace_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  return arguments;
}
