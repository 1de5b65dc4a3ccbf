#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_handle.h"

// The one buffered reader of the programs: a file, standard input or bytes in memory, read in
// pieces that the readers above it look at in place instead of copying them byte by byte.
class ByteInput {
 public:
  // Large enough that reading costs one system call per many rows.
  static constexpr std::size_t kPieceSize = std::size_t{256} * 1024;

  // Opens the file read-only and shared for reading only; raises the file error the window
  // shows.
  explicit ByteInput(const std::string& path, std::size_t pieceSize = kPieceSize);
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
  // when reading fails.
  std::string_view Peek();
  void Skip(std::size_t count) { position_ += count; }
  std::uint64_t BytesTaken() const { return consumedBefore_ + position_; }

 private:
  // Reads the next piece into the buffer; returns its size, 0 at the end.
  std::size_t ReadPiece();

  std::string name_;
  FileHandle file_;
  std::string_view memory_;  // what is left of bytes in memory
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  std::uint64_t consumedBefore_ = 0;
  bool ended_ = false;
};
