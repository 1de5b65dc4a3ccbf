/*
 * Gathers output in memory and hands it on in larger writes, to a temporary file or, if direct_ is
 * set once OpenTarget has run, to the target itself. Commit writes what is still pending; a writer
 * destroyed without it drops those bytes.
 */
#include "files/atomic_file_writer.h"

#include "files/file_error.h"

namespace {

constexpr std::size_t kFlushSize = 4096;

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path) : target_(FileToReplace(path)) {
  OpenTarget();
  if (direct_) {
    output_ = std::move(targetFile_);
  } else {
    CreateTemporary();
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  output_.Close();
  if (!committed_ && !temporary_.empty()) {
    RemoveTemporary();
  }
}

void AtomicFileWriter::WriteLine(std::string_view line) {
  pending_.append(line);
  pending_.append("\r\n");
  if (pending_.size() >= kFlushSize) {
    Flush();
  }
}

void AtomicFileWriter::WriteBytes(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kFlushSize) {
    Flush();
  }
}

void AtomicFileWriter::Flush() {
  if (const int error = output_.WriteAll(pending_); error != 0) {
    Fail(error);
  }
  pending_.clear();
}

void AtomicFileWriter::Fail(int errorNumber) {
  output_.Close();
  if (!temporary_.empty()) {
    RemoveTemporary();
    // With the name cleared, the destructor does not try to remove the file again.
    temporary_.clear();
  }
  ThrowFileError(errorNumber, target_);
}

void AtomicFileWriter::Commit() {
  Flush();
  if (direct_) {
    // Closing can report a write error that the writes themselves did not, so its result counts.
    if (const int error = output_.Close(); error != 0) {
      Fail(error);
    }
  } else {
    PutInPlace();
  }
  // Set last, so that an exception in any step above leaves the destructor to clean up.
  committed_ = true;
}
