#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

// The program's paths are UTF-8 on every system; these turn them into the standard library's
// paths and back without the system's narrow code page (which on Windows is not UTF-8).
inline std::filesystem::path NativePath(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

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
    std::filesystem::remove_all(NativePath(path_), ignored);
  }

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::string path = PathOf(name);
    std::ofstream(NativePath(path), std::ios::binary) << bytes;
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
  std::ifstream file(NativePath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names in a folder: a failed save must leave no stray file beside the earlier one.
inline std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder))) {
    names.insert(Utf8(entry.path().filename()));
  }
  return names;
}
