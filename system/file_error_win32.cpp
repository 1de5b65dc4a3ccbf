#include <windows.h>

#include <cerrno>

#include "system/file_error.h"

// Windows tells a missing file (ERROR_FILE_NOT_FOUND) from a missing folder
// (ERROR_PATH_NOT_FOUND) by itself, so the path is not needed here.
const char* NamedFileError(int errorNumber, const std::string& /*path*/) {
  switch (errorNumber) {
    case ERROR_FILE_NOT_FOUND:
      return "File not found";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return "Invalid filename";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:  // open in another program that shares it with no one
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:  // the earlier file is held open and stays as it was
      return "Access denied";
    case ERROR_INVALID_HANDLE:
      return "Invalid file handle";
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
      return "Invalid drive specified";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Too many open files";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "Disk Full";
    default:
      return nullptr;
  }
}

// The errors a file or a stream of the C library meets, as the system names them; the C
// library made its numbers from these, so nothing is lost on the way back.
int SystemErrorOfLibraryError(int libraryError) {
  switch (libraryError) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EFBIG:
      return ERROR_DISK_FULL;
    case EPIPE:
      return ERROR_BROKEN_PIPE;
    default:
      return 0;
  }
}
