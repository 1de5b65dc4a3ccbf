#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "system/utf8_path.h"

// Makes a new, empty folder for one test and returns its path (temp_folder_posix.cpp,
// temp_folder_win32.cpp beside this file).
std::string MakeTempFolder();

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() : path_(MakeTempFolder()) {}
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  TempFolder(TempFolder&&) = delete;
  TempFolder& operator=(TempFolder&&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(::PathOf(path_), ignored);
  }

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::string path = PathOf(name);
    std::ofstream(::PathOf(path), std::ios::binary) << bytes;
    return path;
  }

 private:
  std::string path_;
};

// For the tests that need nothing but a folder of their own.
class TempFolderTest : public testing::Test {
 protected:
  TempFolder folder;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(PathOf(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names in a folder: a failed save must leave no stray file beside the earlier one.
inline std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder))) {
    names.insert(TextOf(entry.path().filename()));
  }
  return names;
}
