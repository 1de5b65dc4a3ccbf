#include "files/file_handle.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

FileHandle::FileHandle(FileHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

FileHandle::~FileHandle() {
  Close();
}

int FileHandle::Close() {
  if (descriptor_ < 0) {
    return 0;
  }
  // Linux releases the descriptor even when close fails, so it is never retried.
  const int result = ::close(std::exchange(descriptor_, -1));
  return result == 0 ? 0 : errno;
}
