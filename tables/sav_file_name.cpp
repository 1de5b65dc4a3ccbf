/*
 * Looks only at a file's first four bytes, whatever its name.
 */
#include "tables/sav_file_name.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "files/byte_input.h"

bool StartsAsSav(const std::string& path) {
  constexpr std::size_t kSignature = 4;
  ByteInput input(path, kSignature);
  std::string start;
  // Peek may give fewer than four bytes, so pieces are joined; a shorter file matches neither
  // signature.
  while (start.size() < kSignature) {
    const std::string_view piece = input.Peek();
    if (piece.empty()) {
      break;
    }
    const std::size_t taken = std::min(piece.size(), kSignature - start.size());
    start.append(piece.substr(0, taken));
    input.Skip(taken);
  }
  return start == "$FL2" || start == "$FL3";
}
