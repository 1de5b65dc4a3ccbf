#pragma once

#include <filesystem>
#include <string>

// The program's paths are UTF-8; a path made from a plain string would take Windows' ANSI code
// page instead, which cannot hold every name.
inline std::filesystem::path PathOf(const std::string& text) {
  return {std::u8string(text.begin(), text.end())};
}

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}
