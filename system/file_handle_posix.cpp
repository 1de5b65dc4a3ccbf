/*
 * Implements FileHandle on POSIX calls, picking up errno right after a failed call and returning
 * it as a value, with 0 for success.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "system/file_handle.h"

std::FILE* OpenTemporaryFile(int& error) {
  std::FILE* file = std::tmpfile();
  error = file == nullptr ? errno : 0;
  return file;
}

FileHandle DuplicateStandardInput() {
  // F_DUPFD_CLOEXEC keeps the copy from passing to a program started with exec; on failure fcntl
  // returns -1, which is kNoFile.
  return FileHandle(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
}

int FileHandle::Close() {
  if (!IsOpen()) {
    return 0;
  }
  // Linux releases the descriptor even when close fails, so it is never retried.
  const int result = ::close(std::exchange(file_, kNoFile));
  return result == 0 ? 0 : errno;
}

FileHandle::ReadResult FileHandle::Read(std::span<char> buffer) const {
  ssize_t count = 0;
  do {
    // A signal may interrupt the read before any byte arrives; EINTR then means try again.
    count = ::read(file_, buffer.data(), buffer.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    return {0, errno};
  }
  return {static_cast<std::size_t>(count), 0};
}

FileHandle::ReadResult FileHandle::ReadAt(std::span<char> buffer, std::uint64_t offset) const {
  ssize_t count = 0;
  do {
    count = ::pread(file_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    return {0, errno};
  }
  return {static_cast<std::size_t>(count), 0};
}

int FileHandle::WriteAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t count = ::write(file_, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    // write may take fewer bytes than asked: after 4096 of 10000, the loop goes on with the
    // remaining 5904.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

int FileHandle::FlushToDisk() const {
  return ::fsync(file_) == 0 ? 0 : errno;
}
