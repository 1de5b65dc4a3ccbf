#pragma once

#include <string>
#include <string_view>

#include "files/file_handle.h"

// Writes a text file whose lines end with CR LF, without ever leaving a half-written file in
// place of the earlier one: the lines go to a temporary file in the same folder, which is
// flushed to disk and then put in place of the target in one step, keeping the target's
// permissions (Linux: its mode and owner; Windows: its attributes and access rights). On Linux
// a symbolic link is followed, so the file it points to is replaced and the link stays. A target
// that is no regular file (a device) is written directly. Nothing is replaced before Commit; a
// writer that goes without Commit removes its temporary file.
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
  void Flush();
  [[noreturn]] void Fail(int errorNumber);

  // The steps that differ between the systems, one definition each in
  // atomic_file_writer_posix.cpp and atomic_file_writer_win32.cpp.
  static std::string FileToReplace(const std::string& path);
  void OpenTarget();
  void CreateTemporary();
  // Flushes and closes the temporary file, then puts it in place of the target; calls Fail.
  void PutInPlace();
  void RemoveTemporary() const;

  std::string target_;
  std::string temporary_;  // empty when the target is written directly
  FileHandle targetFile_;  // holds the lock on an existing target until it is replaced
  FileHandle output_;
  bool existing_ = false;
  bool direct_ = false;
  unsigned existingMode_ = 0;  // Linux: the mode, owner and group the new file takes over
  unsigned existingOwner_ = 0;
  unsigned existingGroup_ = 0;
  std::string pending_;
  bool committed_ = false;
};
