#include "property.h"

#include <cstdio>

void Require(bool holds, std::string_view property) {
  if (holds) {
    return;
  }
  std::fprintf(stderr, "Property violated: %.*s\n", static_cast<int>(property.size()),
               property.data());
  __builtin_trap();
}

std::string UpToNul(std::string message) {
  return message.substr(0, message.find('\0'));
}
