#pragma once

#include <string>

#include "system/atomic_file_writer.h"

// What the tests of the atomic save share on every system: a save of a profile-sized file, and
// what the file holds before and after it.

// 72 lines, as long as a profile file: long enough to cross a small file-size limit.
inline std::string Lines(char digit) {
  std::string text;
  for (int line = 0; line < 72; ++line) {
    text.append(1, digit).append("\r\n");
  }
  return text;
}

inline const std::string kSaved = Lines('3');
inline const std::string kEarlier = Lines('4');

inline void Save(const std::string& path) {
  AtomicFileWriter writer(path);
  for (int line = 0; line < 72; ++line) {
    writer.WriteLine("3");
  }
  writer.Commit();
}
