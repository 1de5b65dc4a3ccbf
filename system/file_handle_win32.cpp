#include <windows.h>

#include <algorithm>
#include <array>
#include <utility>

#include "system/file_handle.h"

namespace {

// ReadFile and WriteFile take at most a DWORD of bytes per call.
constexpr std::size_t kMaxChunk = 1U << 30U;

int LastError() {
  return static_cast<int>(::GetLastError());
}

}  // namespace

std::FILE* OpenTemporaryFile(int& error) {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  std::array<wchar_t, MAX_PATH + 1> name{};
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length == 0 || length > MAX_PATH) {
    error = length == 0 ? static_cast<int>(::GetLastError()) : ERROR_BUFFER_OVERFLOW;
    return nullptr;
  }
  if (::GetTempFileNameW(folder.data(), L"trl", 0, name.data()) == 0) {
    error = static_cast<int>(::GetLastError());
    return nullptr;
  }
  // "D": the C runtime deletes the file when it closes it.
  std::FILE* file = ::_wfopen(name.data(), L"w+bD");
  if (file == nullptr) {
    error = static_cast<int>(::GetLastError());
    ::DeleteFileW(name.data());
    return nullptr;
  }
  error = 0;
  return file;
}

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

FileHandle::ReadResult FileHandle::ReadAt(std::span<char> buffer, std::uint64_t offset) const {
  OVERLAPPED at{};
  constexpr unsigned kLowBits = 32;
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
  at.OffsetHigh = static_cast<DWORD>(offset >> kLowBits);
  DWORD count = 0;
  const auto wanted = static_cast<DWORD>(std::min(buffer.size(), kMaxChunk));
  if (::ReadFile(file_, buffer.data(), wanted, &count, &at) == 0) {
    // Reading from the end of a file on is the end, not a failure.
    const int error = LastError();
    return {0, error == ERROR_HANDLE_EOF ? 0 : error};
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
