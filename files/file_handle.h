#pragma once

// Owns one open file descriptor and closes it when it goes, so every way out of a command,
// errors included, leaves no file open.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle();

  int Get() const { return descriptor_; }
  bool IsOpen() const { return descriptor_ >= 0; }
  // Closes now and returns the error number of the close, or 0; a writer must see it.
  int Close();

 private:
  int descriptor_ = -1;
};
