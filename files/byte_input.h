#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_decoder.h"
#include "system/file_handle.h"

// The one buffered reader of the programs: a file, standard input or bytes in memory, read in
// pieces that the readers above it look at in place instead of copying them byte by byte. A
// text file may be read through a TextDecoder, so that the readers above get UTF-8 whatever
// its encoding.
class ByteInput {
 public:
  // Large enough that reading costs one system call per many rows.
  static constexpr std::size_t kPieceSize = std::size_t{256} * 1024;

  // Opens the file read-only and shared for reading only; raises the file error the window
  // shows.
  explicit ByteInput(const std::string& path, std::size_t pieceSize = kPieceSize);
  // Opens the file so; its text is handed out decoded to UTF-8.
  ByteInput(const std::string& path, TextDecoding decoding, std::size_t pieceSize = kPieceSize);
  // Reads the process's standard input as its bytes arrive: a piece is whatever has come, so a
  // slow writer's lines are read as they are written.
  struct StandardInput {
    std::string name;
  };
  explicit ByteInput(StandardInput input, std::size_t pieceSize = kPieceSize);
  // Reads bytes held in memory, all at once or in pieces of the size given.
  struct InMemory {
    std::string_view bytes;
    std::size_t pieceSize = 0;
  };
  explicit ByteInput(InMemory memory);
  ByteInput(const ByteInput&) = delete;
  ByteInput& operator=(const ByteInput&) = delete;
  ByteInput(ByteInput&&) = delete;
  ByteInput& operator=(ByteInput&&) = delete;
  ~ByteInput() = default;

  // The bytes not yet taken, at least one unless the input has ended. Raises the file error
  // when reading fails, and the decoder's at bytes that are no text.
  std::string_view Peek();
  void Skip(std::size_t count) { position_ += count; }
  // The bytes of the input that the bytes taken came from: within a piece of decoded text, in
  // proportion to the text taken of it.
  std::uint64_t BytesTaken() const {
    return decoder_ ? DecodedBytesTaken() : consumedBefore_ + position_;
  }

 private:
  // Reads the next piece into the buffer; returns its size, 0 at the end.
  std::size_t ReadPiece();
  // Reads pieces until one gives text, or to the end.
  void DecodePiece();
  std::uint64_t DecodedBytesTaken() const;

  std::string name_;
  FileHandle file_;
  std::string_view memory_;  // what is left of bytes in memory
  std::vector<char> buffer_;
  const char* piece_ = nullptr;  // the bytes handed out: in the buffer, or the decoder's text
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  std::uint64_t consumedBefore_ = 0;
  bool ended_ = false;
  std::optional<TextDecoder> decoder_;
  bool sourceEnded_ = false;        // the decoder was told that the bytes have ended
  std::uint64_t sourceBefore_ = 0;  // the input's bytes before those of the current piece
  std::uint64_t sourcePiece_ = 0;   // the input's bytes that the current piece came from
};
