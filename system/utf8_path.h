#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The programs' paths are UTF-8 on every system; a path made from a plain string would take
// Windows' ANSI code page instead, which cannot hold every name.
inline std::filesystem::path PathOf(std::string_view text) {
  return {std::u8string(text.begin(), text.end())};
}

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}
