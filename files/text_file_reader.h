#pragma once

#include <cstddef>
#include <string>

#include "files/byte_input.h"

// Reads a text file line by line. LF, CR LF and a lone CR end a line; a Ctrl-Z byte ends the
// file; past the end every line is empty. The file is open read-only for the reader's lifetime
// and shared for reading only (a shared lock on Linux), so a writer of ours cannot change it
// meanwhile.
class TextFileReader {
 public:
  // The files read line by line are small: a piece of this size holds a whole one.
  static constexpr std::size_t kPieceSize = 4096;

  // Raises the file error when the file cannot be opened or is locked by a writer.
  explicit TextFileReader(const std::string& path) : input_(path, kPieceSize) {}

  std::string ReadLine();
  // True right after the last line, whether or not it has a line end; empty lines count.
  bool AtEnd() { return Rest().empty(); }

 private:
  // The bytes before the end of the file or its Ctrl-Z.
  std::string_view Rest();

  ByteInput input_;
  bool ended_ = false;  // a Ctrl-Z was met
};
