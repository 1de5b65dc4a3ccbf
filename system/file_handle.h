#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

// The system's own name for an open file: a descriptor on Linux, a HANDLE on Windows.
#ifdef _WIN32
using NativeFile = void*;
// INVALID_HANDLE_VALUE, which windows.h defines as this very cast.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
inline void* const kNoFile = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
#else
using NativeFile = int;
inline constexpr NativeFile kNoFile = -1;
#endif

class FileHandle;

// A handle of its own on the process's standard input; closing it leaves standard input open.
FileHandle DuplicateStandardInput();

// A file of the program's own in the temporary folder, open for writing and reading back and
// gone once closed; nullptr with `error`, the system's error number, when there is none. (On
// Windows std::tmpfile() makes its file in the root of the drive, where a user may not write.)
std::FILE* OpenTemporaryFile(int& error);

// Owns one open file and closes it when it goes, so every way out of a command, errors
// included, leaves no file open. Reading and writing return the system's error number (errno,
// or GetLastError on Windows) instead of raising, so the caller decides what a failure undoes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(NativeFile file) : file_(file) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle();

  NativeFile Get() const { return file_; }
  bool IsOpen() const { return file_ != kNoFile; }
  // Closes now and returns the error number of the close, or 0; a writer must see it.
  int Close();

  // Reads what is there, up to the buffer's size; 0 bytes at the end of the file.
  struct ReadResult {
    std::size_t count = 0;
    int error = 0;
  };
  ReadResult Read(std::span<char> buffer) const;
  // Reads what is there from `offset` of a file on, up to the buffer's size; 0 bytes at the end.
  // Where Read goes on from afterwards is not said: a file is read either way, not both.
  ReadResult ReadAt(std::span<char> buffer, std::uint64_t offset) const;
  // Writes all the bytes; returns the error number of the first failure, or 0.
  int WriteAll(std::string_view bytes) const;
  // Waits until the written bytes are on the disk; returns the error number, or 0.
  int FlushToDisk() const;

 private:
  NativeFile file_ = kNoFile;
};
