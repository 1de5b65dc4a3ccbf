#include <windows.h>

#include "system/file_error.h"
#include "system/shared_read.h"
#include "system/wide_path.h"

// Other readers may open the file meanwhile, writers may not, as with the shared lock on Linux.
// A folder cannot be opened this way (Access denied).
FileHandle OpenSharedForReading(const std::string& path) {
  FileHandle file(::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr));
  if (!file.IsOpen()) {
    ThrowFileError(static_cast<int>(::GetLastError()), path);
  }
  return file;
}
