#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "files/file_handle.h"

// Reads a text file line by line. LF, CR LF and a lone CR end a line; a Ctrl-Z byte ends the
// file; past the end every line is empty. The file is open read-only for the reader's lifetime
// and shared for reading only (a shared lock on Linux), so a writer of ours cannot change it
// meanwhile.
class TextFileReader {
 public:
  // Raises the file error when the file cannot be opened or is locked by a writer.
  explicit TextFileReader(const std::string& path);

  std::string ReadLine();
  // True right after the last line, whether or not it has a line end; empty lines count.
  bool AtEnd();

 private:
  // The next byte (0..255), or -1 at the end of the file.
  int Peek();
  void Fill();

  std::string path_;
  FileHandle file_;
  std::array<char, 4096> buffer_{};
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
};
