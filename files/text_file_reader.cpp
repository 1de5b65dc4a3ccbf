#include "files/text_file_reader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"

namespace {

constexpr int kEndOfFileMark = 0x1A;  // Ctrl-Z

}  // namespace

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

void TextFileReader::Fill() {
  position_ = 0;
  size_ = 0;
  ssize_t count = 0;
  do {
    count = ::read(file_.Get(), buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    ThrowFileError(errno, path_);
  }
  if (count == 0) {
    ended_ = true;
  }
  size_ = static_cast<std::size_t>(count);
}

int TextFileReader::Peek() {
  if (!ended_ && position_ == size_) {
    Fill();
  }
  if (ended_) {
    return -1;
  }
  const int byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == kEndOfFileMark) {
    ended_ = true;
    return -1;
  }
  return byte;
}

std::string TextFileReader::ReadLine() {
  std::string line;
  for (int byte = Peek(); byte >= 0; byte = Peek()) {
    ++position_;
    if (byte == '\n') {
      break;
    }
    if (byte == '\r') {
      if (Peek() == '\n') {
        ++position_;
      }
      break;
    }
    line.push_back(static_cast<char>(byte));
  }
  return line;
}

bool TextFileReader::AtEnd() {
  return Peek() < 0;
}
