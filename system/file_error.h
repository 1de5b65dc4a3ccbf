#pragma once

#include <string>
#include <system_error>

// The message the operator sees for an operating-system error on `path`. The error number is
// the system's own: errno on Linux, GetLastError on Windows. The same situation gives the same
// message on both.
std::string FileErrorMessage(int errorNumber, const std::string& path);

// The message for the errors the runtime has a name for, or nullptr for any other; one
// definition per system (file_error_posix.cpp, file_error_win32.cpp).
const char* NamedFileError(int errorNumber, const std::string& path);

// Whether the folder that holds `path` exists; tells a missing file from a missing folder,
// which Linux reports with the same error number (Linux only).
bool ParentFolderExists(const std::string& path);

// The system's own error number for an errno the C library set, or 0 when it has none. The same
// number on Linux; on Windows the C library keeps numbers of its own (ENOSPC is 28, which
// Windows calls ERROR_OUT_OF_PAPER).
int SystemErrorOfLibraryError(int libraryError);

// The message for an error the standard library reports (std::filesystem, or errno wrapped in
// std::generic_category): the same as for the system's own error number where it holds one;
// otherwise the library's own text.
std::string FileErrorMessage(const std::error_code& error, const std::string& path);

// Raises that message as a TiralError.
[[noreturn]] void ThrowFileError(int errorNumber, const std::string& path);
[[noreturn]] void ThrowFileError(const std::error_code& error, const std::string& path);
