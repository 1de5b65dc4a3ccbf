#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "model/file_name.h"
#include "system/atomic_file_writer.h"
#include "system/file_error.h"

namespace {

constexpr int kMaxLinkDepth = 40;
constexpr int kMaxTemporaryAttempts = 100;

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Follows symbolic links (also dangling ones, whose target is then created) to the path of the
// file that is really written.
std::string AtomicFileWriter::FileToReplace(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) {
        return current;
      }
      ThrowFileError(errno, current);
    }
    if (!S_ISLNK(status.st_mode)) {
      return current;
    }
    std::vector<char> target(static_cast<std::size_t>(status.st_size) + 256);
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) {
      ThrowFileError(errno, current);
    }
    const std::string linked(target.data(), static_cast<std::size_t>(length));
    if (linked.starts_with('/')) {
      current = linked;
    } else {
      current = FolderOf(current).append("/").append(linked);
    }
  }
  ThrowFileError(ELOOP, path);
}

void AtomicFileWriter::OpenTarget() {
  // Opening for writing, without truncating, tells early whether the operator may replace the
  // file at all (read-only file, a folder, missing folder).
  targetFile_ = FileHandle(::open(target_.c_str(), O_WRONLY | O_CLOEXEC));
  if (!targetFile_.IsOpen()) {
    const int error = errno;
    if (error == ENOENT && ParentFolderExists(target_)) {
      return;  // a new file in an existing folder
    }
    ThrowFileError(error, target_);
  }
  struct stat status {};
  if (::fstat(targetFile_.Get(), &status) != 0) {
    ThrowFileError(errno, target_);
  }
  if (!S_ISREG(status.st_mode)) {
    direct_ = true;  // a device has no earlier contents to keep, and must not be replaced
    return;
  }
  if (::flock(targetFile_.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ThrowFileError(EWOULDBLOCK, target_);
  }
  existing_ = true;
  existingMode_ = status.st_mode & 07777U;
  existingOwner_ = status.st_uid;
  existingGroup_ = status.st_gid;
}

std::string AtomicFileWriter::TargetFolder() const {
  return FolderOf(target_);
}

// A writer holds an exclusive lock on its temporary until it has put it in place; the system
// lets the lock go with the writer, however it ended.
void AtomicFileWriter::RemoveIfAbandoned(const std::string& path, unsigned long /*writer*/) {
  const FileHandle file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!file.IsOpen() || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
      ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    return;
  }
  // Only the file that was found abandoned, not one made under its name meanwhile.
  struct stat named {};
  if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    ::unlink(path.c_str());
  }
}

namespace {

// Locks the new temporary for its writer. False when another save found it unlocked in the
// moment before and removed it: then it must be made again.
bool LockedWhileNamed(const std::string& path, const FileHandle& file) {
  struct stat locked {};
  if (::flock(file.Get(), LOCK_EX) != 0 || ::fstat(file.Get(), &locked) != 0) {
    return false;
  }
  struct stat named {};
  return locked.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
         named.st_dev == locked.st_dev && named.st_ino == locked.st_ino;
}

}  // namespace

void AtomicFileWriter::CreateTemporary() {
  const std::string stem = FolderOf(target_) + "/";
  for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
    std::string candidate =
        stem + TemporaryName(FileNameOf(target_), static_cast<unsigned long>(::getpid()), attempt);
    // 0666 lets the umask decide for a new file, as for any file the operator creates.
    output_ = FileHandle(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (output_.IsOpen()) {
      if (LockedWhileNamed(candidate, output_)) {
        temporary_ = std::move(candidate);
        break;
      }
      output_.Close();
      continue;
    }
    if (errno != EEXIST) {
      ThrowFileError(errno, target_);
    }
  }
  if (temporary_.empty()) {
    ThrowFileError(EEXIST, target_);
  }
  if (existing_) {
    // Best effort: only root may give a file away, and some file systems keep no modes.
    [[maybe_unused]] const int owned = ::fchown(output_.Get(), existingOwner_, existingGroup_);
    [[maybe_unused]] const int moded = ::fchmod(output_.Get(), existingMode_);
  }
}

void AtomicFileWriter::PutInPlace() {
  if (const int error = output_.FlushToDisk(); error != 0) {
    Fail(error);
  }
  // Renamed while still open and locked, so no other save takes it for abandoned; its contents
  // are on the disk already.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
  }
  if (const int error = output_.Close(); error != 0) {
    Fail(error);
  }
  // The rename itself reaches the disk with the folder; a folder that cannot be synced still
  // holds the new file.
  const FileHandle folder(::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.IsOpen()) {
    static_cast<void>(folder.FlushToDisk());
  }
}

void AtomicFileWriter::RemoveTemporary() const {
  ::unlink(temporary_.c_str());
}
