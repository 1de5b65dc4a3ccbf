#include "files/byte_input.h"

#include <cerrno>

#include "files/file_error.h"
#include "files/shared_read.h"

ByteInput::ByteInput(const std::string& path, std::size_t pieceSize)
    : name_(path), file_(OpenSharedForReading(path)), buffer_(pieceSize) {}

ByteInput::ByteInput(std::FILE* stream, std::string name, std::size_t pieceSize)
    : name_(std::move(name)), stream_(stream), buffer_(pieceSize) {}

ByteInput::ByteInput(InMemory memory)
    : buffer_(memory.bytes.begin(), memory.bytes.end()), size_(memory.bytes.size()), ended_(true) {}

std::size_t ByteInput::ReadPiece() {
  if (file_.IsOpen()) {
    const FileHandle::ReadResult result = file_.Read(buffer_);
    if (result.error != 0) {
      ThrowFileError(result.error, name_);
    }
    return result.count;
  }
  const std::size_t count = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
  if (count < buffer_.size()) {
    if (std::ferror(stream_) != 0) {
      ThrowFileError(errno, name_);
    }
    // A short piece is the last one; asking again would wait on a terminal.
    ended_ = true;
  }
  return count;
}

std::string_view ByteInput::Peek() {
  if (position_ >= size_ && !ended_) {
    consumedBefore_ += size_;
    position_ = 0;
    size_ = ReadPiece();
    if (size_ == 0) {
      ended_ = true;
    }
  }
  return std::string_view(buffer_.data(), size_).substr(position_);
}
