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
  return message.substr(0, message.find('\0'));
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes seen as characters
  return {reinterpret_cast<const char*>(data), size};
}
