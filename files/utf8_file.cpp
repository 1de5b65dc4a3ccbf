/*
 * Both functions stream the file through ByteInput: Peek shows a piece, Utf8Check examines it with
 * its state carried over from the piece before, and Skip moves on until Peek comes back empty. A
 * character may therefore be split between pieces, and InsideCharacter is asked after the loop
 * because a file that ends in the middle of one is not UTF-8.
 */
#include "files/utf8_file.h"

#include <algorithm>
#include <string_view>

#include "files/byte_input.h"
#include "files/line_count.h"
#include "files/utf8_check.h"

bool ReadsAsUtf8(const std::string& path) {
  ByteInput input(path);
  std::string_view bytes = input.Peek();
  // FF and FE occur nowhere in UTF-8, so without this test the check below would refuse the file.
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
  return !check.InsideCharacter();
}

std::optional<Utf8Character> FirstBeyondAsciiOfUtf8(const std::string& path) {
  ByteInput input(path);
  std::string_view bytes = input.Peek();
  if (bytes.starts_with(kUtf8ByteOrderMark) || bytes.starts_with("\xFF\xFE") ||
      bytes.starts_with("\xFE\xFF")) {
    return std::nullopt;
  }
  Utf8Check check;
  LineCount lines;
  std::optional<Utf8Character> first;
  std::size_t missing = 0;  // bytes of the first character still to come in the next piece
  for (; !bytes.empty(); bytes = input.Peek()) {
    if (check.FirstInvalid(bytes)) {
      return std::nullopt;
    }
    std::string_view rest = bytes;
    if (!first) {
      const auto* const beyond = std::find_if(rest.begin(), rest.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
      });
      const auto at = static_cast<std::size_t>(beyond - rest.begin());
      lines.Add(rest.substr(0, at));
      if (at < rest.size()) {
        first = Utf8Character{.line = lines.Line(), .bytes = {}};
        rest.remove_prefix(at);
        // Valid UTF-8: the first byte tells the length.
        const auto lead = static_cast<unsigned char>(rest.front());
        missing = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      }
    }
    // If a piece ends after two bytes of a three-byte character, missing stays 1 and the next
    // piece supplies the last; at 0, later pieces add nothing.
    const std::size_t taken = std::min(missing, rest.size());
    if (first) {
      first->bytes.append(rest.substr(0, taken));
    }
    missing -= taken;
    input.Skip(bytes.size());
  }
  return check.InsideCharacter() ? std::nullopt : first;
}
