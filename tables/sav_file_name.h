#pragma once

#include <string>
#include <string_view>

#include "files/ascii_case.h"

// Whether a path names an SPSS data file: its suffix, in any case, decides what is read or
// written.
inline bool NamesSavFile(std::string_view path) {
  constexpr std::string_view kSuffix = ".sav";
  return path.size() > kSuffix.size() &&
         EqualIgnoringAsciiCase(path.substr(path.size() - kSuffix.size()), kSuffix);
}

// Whether the file begins as an SPSS data file does ("$FL2", or "$FL3" when compressed whole);
// raises the file error when it cannot be read.
bool StartsAsSav(const std::string& path);

// What a build without ReadStat says of a .sav file it is asked to read or write.
inline constexpr std::string_view kNoSavFiles =
    "this build of TIRAL reads and writes no SPSS data files (.sav); use CSV instead";
