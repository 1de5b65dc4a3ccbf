#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/file_error.h"
#include "files/text_file_reader.h"

TextFileReader::TextFileReader(const std::string& path)
    : path_(path), file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (!file_.IsOpen()) {
    ThrowFileError(errno, path_);
  }
  struct stat status {};
  if (::fstat(file_.Get(), &status) != 0) {
    ThrowFileError(errno, path_);
  }
  if (S_ISDIR(status.st_mode)) {
    ThrowFileError(EISDIR, path_);
  }
  // Only a lock held by someone else stops the read; a file system without locks does not.
  if (::flock(file_.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ThrowFileError(EWOULDBLOCK, path_);
  }
}
