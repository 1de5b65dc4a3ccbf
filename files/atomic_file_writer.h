#pragma once

#include <string>
#include <string_view>

#include "files/file_handle.h"

// Writes a text file whose lines end with CR LF, without ever leaving a half-written file in
// place of the earlier one: the lines go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target, keeping the target's permissions. A
// symbolic link is followed, so the file it points to is replaced and the link stays. A target
// that is no regular file (a device) is written directly. Nothing is replaced before Commit;
// a writer that goes without Commit removes its temporary file.
class AtomicFileWriter {
 public:
  // Raises the file error when the target cannot be written (also when another program holds
  // a lock on it).
  explicit AtomicFileWriter(const std::string& path);
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  AtomicFileWriter(AtomicFileWriter&&) = delete;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;
  ~AtomicFileWriter();

  void WriteLine(std::string_view line);
  // The bytes as they are, no line end added: for files that are not text.
  void WriteBytes(std::string_view bytes);
  // Puts the written lines in place of the target; raises the file error on failure.
  void Commit();

 private:
  void OpenTarget();
  void CreateTemporary();
  void Flush();
  [[noreturn]] void Fail(int errorNumber);

  std::string target_;
  std::string temporary_;  // empty when the target is written directly
  FileHandle targetFile_;  // holds the lock on an existing target until it is replaced
  FileHandle output_;
  bool existing_ = false;
  bool direct_ = false;
  unsigned existingMode_ = 0;
  unsigned existingOwner_ = 0;
  unsigned existingGroup_ = 0;
  std::string pending_;
  bool committed_ = false;
};
