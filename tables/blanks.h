#pragma once

#include <string_view>

// A blank, as header names and answer captions are compared: a space or a tab.
constexpr bool IsBlank(char byte) {
  return byte == ' ' || byte == '\t';
}

inline std::string_view WithoutBlanksBefore(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  return text;
}

// The text without the blanks and tabs around it, as header names and answer captions are
// compared.
inline std::string_view WithoutBlanksAround(std::string_view text) {
  text = WithoutBlanksBefore(text);
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}
