#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "system/file_handle.h"

// Writes a text file whose lines end with CR LF, without ever leaving a half-written file in
// place of the earlier one: the lines go to a temporary file in the same folder, which is
// flushed to disk and then put in place of the target in one step, keeping the target's
// permissions (Linux: its mode and owner; Windows: its attributes and access rights). On Linux
// a symbolic link is followed, so the file it points to is replaced and the link stays. A target
// that is no regular file (a device) is written directly. Nothing is replaced before Commit; a
// writer that goes without Commit removes its temporary file. A writer that could not (killed,
// crashed, the power gone) leaves it behind; the next save into the same folder removes it.
class AtomicFileWriter {
 public:
  // Whether the folder is searched for temporaries abandoned by writers that are gone: on every
  // save, unless a run that writes many files into one folder has done so at its first.
  enum class Leftovers { Remove, AlreadyRemoved };

  // Raises the file error when the target cannot be written (also when another program holds
  // a lock on it).
  explicit AtomicFileWriter(const std::string& path, Leftovers leftovers = Leftovers::Remove);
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

  // A temporary is named after its target and the process that writes it, so that a later save
  // tells ours from every other file and can ask whether its writer is still there.
  static std::string TemporaryName(const std::string& targetName, unsigned long writer,
                                   int attempt);
  static std::optional<unsigned long> WriterOfTemporary(std::string_view name);
  // Removes the temporaries of ours in the target's folder whose writer is gone; best effort.
  void RemoveAbandonedTemporaries() const;

  // The steps that differ between the systems, one definition each in
  // atomic_file_writer_posix.cpp and atomic_file_writer_win32.cpp.
  static std::string FileToReplace(const std::string& path);
  // The folder that holds the target, as a path that can be listed.
  std::string TargetFolder() const;
  // Removes the temporary at `path` unless its writer is still at work.
  static void RemoveIfAbandoned(const std::string& path, unsigned long writer);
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
