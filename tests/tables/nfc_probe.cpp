// Reads lines of UTF-8 from standard input and writes each in normalisation form C, for the
// comparison with Python's unicodedata (nfc_reference_test.py).
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "system/platform.h"
#include "tables/nfc.h"

int main() {
  UseBinaryStandardStreams();
  std::string input;
  std::array<char, 65536> piece{};
  for (std::size_t count = 0; (count = std::fread(piece.data(), 1, piece.size(), stdin)) > 0;) {
    input.append(piece.data(), count);
  }
  std::string output;
  output.reserve(input.size() * 2);
  std::string_view rest = input;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    output += Nfc(rest.substr(0, end));
    output += '\n';
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return std::fwrite(output.data(), 1, output.size(), stdout) == output.size() ? 0 : 1;
}
