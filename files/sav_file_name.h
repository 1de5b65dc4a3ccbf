#pragma once

#include <string_view>

#include "files/ascii_case.h"

// Whether a path names an SPSS data file: its suffix, in any case, decides what is written.
inline bool NamesSavFile(std::string_view path) {
  constexpr std::string_view kSuffix = ".sav";
  return path.size() > kSuffix.size() &&
         EqualIgnoringAsciiCase(path.substr(path.size() - kSuffix.size()), kSuffix);
}
