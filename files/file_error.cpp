/*
 * Builds the message for an error number, preferring a named text over the numbered one, and
 * throws it.
 */
#include "files/file_error.h"

#include "model/tiral_error.h"

std::string FileErrorMessage(int errorNumber, const std::string& path) {
  if (const char* named = NamedFileError(errorNumber, path)) {
    return named;
  }
  std::string number = std::to_string(errorNumber);
  // Pads to three digits: 5 gives "005".
  if (number.size() < 3) {
    number.insert(0, 3 - number.size(), '0');
  }
  return "Unknown Run-Time error : " + number;
}

void ThrowFileError(int errorNumber, const std::string& path) {
  throw TiralError(FileErrorMessage(errorNumber, path));
}
