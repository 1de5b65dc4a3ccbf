/*
 * Turns error numbers and error codes into the operator's message: a named text first, a numbered
 * fallback otherwise. Both throwing functions take their text from here.
 */
#include "system/file_error.h"

#include "model/tiral_error.h"

std::string FileErrorMessage(int errorNumber, const std::string& path) {
  if (const char* named = NamedFileError(errorNumber, path)) {
    return named;
  }
  std::string number = std::to_string(errorNumber);
  // Pads to three digits: 5 becomes 005, while 1234 stays as it is.
  if (number.size() < 3) {
    number.insert(0, 3 - number.size(), '0');
  }
  return "Unknown Run-Time error : " + number;
}

std::string FileErrorMessage(const std::error_code& error, const std::string& path) {
  int systemNumber = 0;
  if (error.category() == std::system_category()) {
    systemNumber = error.value();
  } else if (error.category() == std::generic_category()) {
    systemNumber = SystemErrorOfLibraryError(error.value());
  }
  // 0 means no system number was found, so the library's own text is used.
  return systemNumber != 0 ? FileErrorMessage(systemNumber, path) : error.message();
}

void ThrowFileError(int errorNumber, const std::string& path) {
  throw TiralError(FileErrorMessage(errorNumber, path));
}

void ThrowFileError(const std::error_code& error, const std::string& path) {
  throw TiralError(FileErrorMessage(error, path));
}
