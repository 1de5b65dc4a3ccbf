#include "files/byte_input.h"

#include <algorithm>
#include <utility>

#include "system/file_error.h"
#include "system/shared_read.h"

ByteInput::ByteInput(const std::string& path, std::size_t pieceSize)
    : name_(path), file_(OpenSharedForReading(path)), buffer_(pieceSize) {}

ByteInput::ByteInput(const std::string& path, TextDecoding decoding, std::size_t pieceSize)
    : ByteInput(path, pieceSize) {
  decoder_.emplace(std::move(decoding));
}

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
    if (decoder_) {
      DecodePiece();
    } else {
      size_ = ReadPiece();
      piece_ = buffer_.data();
      // Once ended, a terminal is not asked again.
      ended_ = size_ == 0;
    }
  }
  return std::string_view(piece_, size_).substr(position_);
}

// A piece may give no text (a byte-order mark, half a character); the end of the input may
// still give some (first bytes held back).
void ByteInput::DecodePiece() {
  sourceBefore_ += sourcePiece_;
  sourcePiece_ = 0;
  std::string_view text;
  while (text.empty() && !sourceEnded_) {
    const std::size_t count = ReadPiece();
    sourcePiece_ += count;
    sourceEnded_ = count == 0;
    text = sourceEnded_ ? decoder_->Finish()
                        : decoder_->Decode(std::string_view(buffer_.data(), count));
  }
  piece_ = text.data();
  size_ = text.size();
  ended_ = size_ == 0;
}

std::uint64_t ByteInput::DecodedBytesTaken() const {
  if (sourcePiece_ == size_) {
    return sourceBefore_ + position_;  // UTF-8 read in place: no division for every row
  }
  if (size_ == 0) {
    return sourceBefore_ + sourcePiece_;  // the end, after bytes that gave no text
  }
  return sourceBefore_ + sourcePiece_ * position_ / size_;
}
