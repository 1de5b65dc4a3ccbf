#include <windows.h>

#include "files/file_error.h"
#include "files/text_file_reader.h"
#include "files/wide_path.h"

// Shared for reading only: other readers may open the file meanwhile, writers may not, as with
// the shared lock on Linux. A folder cannot be opened this way (Access denied).
TextFileReader::TextFileReader(const std::string& path)
    : path_(path),
      file_(::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr)) {
  if (!file_.IsOpen()) {
    ThrowFileError(static_cast<int>(::GetLastError()), path_);
  }
}
