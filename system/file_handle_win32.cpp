#include <windows.h>

#include <algorithm>
#include <utility>

#include "system/file_handle.h"

namespace {

// ReadFile and WriteFile take at most a DWORD of bytes per call.
constexpr std::size_t kMaxChunk = 1U << 30U;

int LastError() {
  return static_cast<int>(::GetLastError());
}

}  // namespace

FileHandle DuplicateStandardInput() {
  HANDLE duplicate = nullptr;
  if (::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(STD_INPUT_HANDLE),
                        ::GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS) == 0) {
    return {};
  }
  return FileHandle(duplicate);
}

int FileHandle::Close() {
  if (!IsOpen()) {
    return 0;
  }
  // The handle is gone whether or not CloseHandle reports an error, so it is never retried.
  return ::CloseHandle(std::exchange(file_, kNoFile)) != 0 ? 0 : LastError();
}

FileHandle::ReadResult FileHandle::Read(std::span<char> buffer) const {
  DWORD count = 0;
  const auto wanted = static_cast<DWORD>(std::min(buffer.size(), kMaxChunk));
  if (::ReadFile(file_, buffer.data(), wanted, &count, nullptr) == 0) {
    // A pipe whose writer has closed it has ended, as a file does.
    const int error = LastError();
    return {0, error == ERROR_BROKEN_PIPE ? 0 : error};
  }
  return {count, 0};
}

int FileHandle::WriteAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    DWORD count = 0;
    const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
    if (::WriteFile(file_, bytes.data(), wanted, &count, nullptr) == 0) {
      return LastError();
    }
    bytes.remove_prefix(count);
  }
  return 0;
}

int FileHandle::FlushToDisk() const {
  return ::FlushFileBuffers(file_) != 0 ? 0 : LastError();
}
