/*
 * Runs a file through one Utf8Check, so a character split between pieces is judged whole.
 */
#include "files/utf8_file.h"

#include <string_view>

#include "files/byte_input.h"
#include "files/utf8_check.h"

bool ReadsAsUtf8(const std::string& path) {
  ByteInput input(path);
  std::string_view bytes = input.Peek();
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return true;
  }
  Utf8Check check;
  for (; !bytes.empty(); bytes = input.Peek()) {
    if (check.FirstInvalid(bytes)) {
      return false;
    }
    input.Skip(bytes.size());
  }
  // An empty file passes; one cut off inside a character does not.
  return !check.InsideCharacter();
}
