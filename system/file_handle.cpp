/*
 * Moving leaves kNoFile in the source, so its destructor closes nothing; assignment first closes
 * the file it held.
 */
#include "system/file_handle.h"

#include <utility>

FileHandle::FileHandle(FileHandle&& other) noexcept : file_(std::exchange(other.file_, kNoFile)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, kNoFile);
  }
  return *this;
}

FileHandle::~FileHandle() {
  Close();
}
