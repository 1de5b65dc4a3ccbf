#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

// The lines joined with CR LF after each, as this tool writes them.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text.append(line).append("\r\n");
  }
  return text;
}

inline std::string Fixture(std::string_view name) {
  return std::string(TIRAL_FILES_FIXTURES) + "/" + std::string(name);
}
