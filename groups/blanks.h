#pragma once

#include <string_view>

// The text without the blanks and tabs around it, as header names and answer captions are
// compared.
inline std::string_view WithoutBlanksAround(std::string_view text) {
  const auto blank = [](char byte) { return byte == ' ' || byte == '\t'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}
