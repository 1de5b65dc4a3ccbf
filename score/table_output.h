#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "system/atomic_file_writer.h"

// Where the table goes: standard output, or a file that is replaced only once the whole
// table is written (an interrupted or failed run leaves an earlier file as it was).
class TableOutput {
 public:
  // An empty path means standard output. Raises the file error when the file cannot be
  // written; nothing is created then. A file may start with a UTF-8 byte-order mark; standard
  // output never does.
  TableOutput(const std::string& path, bool byteOrderMark);

  // Raises the file error when the bytes cannot be written.
  void Write(std::string_view bytes);
  // Puts the table in place (or flushes standard output); raises the file error.
  void Commit();

 private:
  std::unique_ptr<AtomicFileWriter> file_;
  std::string pending_;  // rows gathered for the file, written in large pieces
};
