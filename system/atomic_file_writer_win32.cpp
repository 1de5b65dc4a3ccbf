#include <windows.h>

#include "model/file_name.h"
#include "system/atomic_file_writer.h"
#include "system/file_error.h"
#include "system/wide_path.h"

namespace {

constexpr int kMaxTemporaryAttempts = 100;

int LastError() {
  return static_cast<int>(::GetLastError());
}

// Both slashes separate folders on Windows; "C:name" is a name in the current folder of C:.
std::size_t NameStart(const std::string& path) {
  const auto separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? 0 : separator + 1;
}

std::string FolderPrefix(const std::string& path) {
  return path.substr(0, NameStart(path));
}

}  // namespace

// Links are rare on Windows and only a privileged user may make them; the path is replaced as
// it is.
std::string AtomicFileWriter::FileToReplace(const std::string& path) {
  return path;
}

void AtomicFileWriter::OpenTarget() {
  // Opening for writing, without truncating, tells early whether the operator may replace the
  // file at all (read-only file, a folder, missing folder, open in a program that does not
  // share it). Sharing it for reading and deleting only keeps our readers out until it is
  // replaced, as the exclusive lock does on Linux.
  targetFile_ = FileHandle(::CreateFileW(WidePath(target_).c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!targetFile_.IsOpen()) {
    const int error = LastError();
    if (error == ERROR_FILE_NOT_FOUND) {
      return;  // a new file in an existing folder
    }
    ThrowFileError(error, target_);
  }
  if (::GetFileType(targetFile_.Get()) != FILE_TYPE_DISK) {
    direct_ = true;  // a device (NUL, COM1) has no earlier contents to keep
    return;
  }
  existing_ = true;
}

std::string AtomicFileWriter::TargetFolder() const {
  const std::string prefix = FolderPrefix(target_);
  return prefix.empty() ? "." : prefix;
}

namespace {

// Whether the process that wrote a temporary may still be at work: it runs, or it cannot be
// asked (another user's). One that ended, or no longer exists, is gone.
bool WriterMayBeAtWork(unsigned long writer) {
  if (writer == ::GetCurrentProcessId()) {
    return true;
  }
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(writer));
  if (process == nullptr) {
    return ::GetLastError() != ERROR_INVALID_PARAMETER;
  }
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

}  // namespace

// A writer keeps its temporary open, shared with no one, until it puts it in place; a file
// still open anywhere cannot be deleted, and a writer that still runs is left alone.
void AtomicFileWriter::RemoveIfAbandoned(const std::string& path, unsigned long writer) {
  if (!WriterMayBeAtWork(writer)) {
    ::DeleteFileW(WidePath(path).c_str());
  }
}

void AtomicFileWriter::CreateTemporary() {
  const std::string stem = FolderPrefix(target_);
  for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
    std::string candidate =
        stem + TemporaryName(FileNameOf(target_), ::GetCurrentProcessId(), attempt);
    // A new file takes the access rights of its folder, as any file the operator creates.
    output_ = FileHandle(::CreateFileW(WidePath(candidate).c_str(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (output_.IsOpen()) {
      temporary_ = std::move(candidate);
      return;
    }
    if (const int error = LastError(); error != ERROR_FILE_EXISTS) {
      ThrowFileError(error, target_);
    }
  }
  ThrowFileError(ERROR_FILE_EXISTS, target_);
}

void AtomicFileWriter::PutInPlace() {
  if (const int error = output_.FlushToDisk(); error != 0) {
    Fail(error);
  }
  if (const int error = output_.Close(); error != 0) {
    Fail(error);
  }
  const std::wstring target = WidePath(target_);
  const std::wstring temporary = WidePath(temporary_);
  bool earlierRemoved = false;
  if (existing_) {
    // ReplaceFileW opens the target itself; our own handle must not stand in its way.
    targetFile_.Close();
    // The new file takes over the earlier one's attributes and access rights where it can.
    if (::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr) != 0) {
      return;
    }
    // Any other failure leaves both files as they were. This one has removed the earlier file
    // already and left the new one under its temporary name, so it still has to be moved.
    if (const int error = LastError(); error != ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
      Fail(error);
    }
    earlierRemoved = true;
  }
  if (::MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    const int error = LastError();
    if (earlierRemoved) {
      temporary_.clear();  // the new contents are the only copy left: they stay where they are
    }
    Fail(error);
  }
}

void AtomicFileWriter::RemoveTemporary() const {
  ::DeleteFileW(WidePath(temporary_).c_str());
}
