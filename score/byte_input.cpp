/*
 * Hands out the bytes of a file, an open stream or a block of memory piece by piece. Peek lends
 * the unread bytes and refills the buffer only once the position has reached its end, so callers
 * alternate it with skipping what they have used. An empty view means the end of the input.
 */
#include "score/byte_input.h"

#include <cerrno>

#include "files/file_error.h"

ByteInput::ByteInput(const std::string& path)
    : name_(path), stream_(std::fopen(path.c_str(), "rb")), owned_(true), buffer_(kPieceSize) {
  if (stream_ == nullptr) {
    ThrowFileError(errno, path);
  }
}

ByteInput::ByteInput(std::FILE* stream, std::string name, std::size_t pieceSize)
    : name_(std::move(name)), stream_(stream), buffer_(pieceSize) {}

// ended_ starts out true, so Peek never turns to a stream for bytes in memory.
ByteInput::ByteInput(InMemory memory)
    : buffer_(memory.bytes.begin(), memory.bytes.end()), size_(memory.bytes.size()), ended_(true) {}

ByteInput::~ByteInput() {
  if (owned_ && stream_ != nullptr) {
    static_cast<void>(std::fclose(stream_));
  }
}

std::string_view ByteInput::Peek() {
  if (position_ >= size_ && !ended_) {
    consumedBefore_ += size_;
    position_ = 0;
    // The refill overwrites the buffer, so a view from an earlier Peek must not be used after
    // this.
    size_ = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    if (size_ < buffer_.size()) {
      // A short piece is the last one; asking again would wait on a terminal.
      if (std::ferror(stream_) != 0) {
        ThrowFileError(errno, name_);
      }
      ended_ = true;
    }
  }
  return std::string_view(buffer_.data(), size_).substr(position_);
}
