#pragma once

#include <string>

#include "system/file_handle.h"

// Another program that has the file open for writing and keeps everyone else out: on Linux it
// holds the exclusive lock, on Windows it shares the file with no one. Taking it succeeds only
// while nobody else has the file open (Windows) or locked (Linux).
class WriterLock {
 public:
  explicit WriterLock(const std::string& path);

  bool Held() const { return held_; }
  void Release() {
    file_.Close();
    held_ = false;
  }

 private:
  FileHandle file_;
  bool held_ = false;
};
