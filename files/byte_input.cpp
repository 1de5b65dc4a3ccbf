#include "files/byte_input.h"

#include <algorithm>

#include "files/file_error.h"
#include "files/shared_read.h"

ByteInput::ByteInput(const std::string& path, std::size_t pieceSize)
    : name_(path), file_(OpenSharedForReading(path)), buffer_(pieceSize) {}

ByteInput::ByteInput(StandardInput input, std::size_t pieceSize)
    : name_(std::move(input.name)), file_(DuplicateStandardInput()), buffer_(pieceSize) {}

ByteInput::ByteInput(InMemory memory) : memory_(memory.bytes) {
  buffer_.resize(memory.pieceSize == 0 ? memory.bytes.size() : memory.pieceSize);
}

std::size_t ByteInput::ReadPiece() {
  if (!file_.IsOpen()) {
    const std::size_t count = std::min(memory_.size(), buffer_.size());
    std::copy_n(memory_.begin(), count, buffer_.begin());
    memory_.remove_prefix(count);
    return count;
  }
  const FileHandle::ReadResult result = file_.Read(buffer_);
  if (result.error != 0) {
    ThrowFileError(result.error, name_);
  }
  return result.count;
}

std::string_view ByteInput::Peek() {
  if (position_ >= size_ && !ended_) {
    consumedBefore_ += size_;
    position_ = 0;
    size_ = ReadPiece();
    // Once ended, a terminal is not asked again.
    ended_ = size_ == 0;
  }
  return std::string_view(buffer_.data(), size_).substr(position_);
}
