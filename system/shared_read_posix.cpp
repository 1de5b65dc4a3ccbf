#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "system/file_error.h"
#include "system/shared_read.h"

FileHandle OpenSharedForReading(const std::string& path) {
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) {
    ThrowFileError(errno, path);
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) {
    ThrowFileError(errno, path);
  }
  if (S_ISDIR(status.st_mode)) {
    ThrowFileError(EISDIR, path);
  }
  // Only a lock held by someone else stops the read; a file system without locks does not.
  if (::flock(file.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ThrowFileError(EWOULDBLOCK, path);
  }
  return file;
}
