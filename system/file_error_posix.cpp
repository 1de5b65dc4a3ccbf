#include <sys/stat.h>

#include <cerrno>

#include "system/file_error.h"

namespace {

std::string ParentFolder(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool FolderExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool ParentFolderExists(const std::string& path) {
  return !path.empty() && FolderExists(ParentFolder(path));
}

const char* NamedFileError(int errorNumber, const std::string& path) {
  switch (errorNumber) {
    case ENOENT:
      // The file itself is missing only when the folder it should be in exists.
      return ParentFolderExists(path) ? "File not found" : "Invalid filename";
    case ENAMETOOLONG:
    case ENOTDIR:
    case ELOOP:
      return "Invalid filename";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EWOULDBLOCK:  // locked by another program
      return "Access denied";
    case EBADF:
      return "Invalid file handle";
    case ENODEV:
    case ENXIO:
      return "Invalid drive specified";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // file size limit: the operator meets it as a full disk
      return "Disk Full";
    default:
      return nullptr;
  }
}

int SystemErrorOfLibraryError(int libraryError) {
  return libraryError;
}
