/*
 * Cuts the bytes of input_ into lines. Rest looks at the unread bytes without consuming them and
 * sets ended_ at a Ctrl-Z, so ReadLine and AtEnd agree on the end.
 */
#include "files/text_file_reader.h"

namespace {

constexpr char kEndOfFileMark = 0x1A;  // Ctrl-Z
constexpr std::string_view kLineStops = "\r\n\x1A";

}  // namespace

std::string_view TextFileReader::Rest() {
  if (ended_) {
    return {};
  }
  const std::string_view bytes = input_.Peek();
  if (!bytes.empty() && bytes.front() == kEndOfFileMark) {
    ended_ = true;
    return {};
  }
  return bytes;
}

std::string TextFileReader::ReadLine() {
  std::string line;
  for (std::string_view bytes = Rest(); !bytes.empty(); bytes = Rest()) {
    const std::size_t stop = bytes.find_first_of(kLineStops);
    line.append(bytes.substr(0, stop));
    // No line end in this piece: the line goes on in the next.
    if (stop == std::string_view::npos) {
      input_.Skip(bytes.size());
      continue;
    }
    input_.Skip(stop);
    if (bytes[stop] == kEndOfFileMark) {
      ended_ = true;
      break;
    }
    input_.Skip(1);
    // Rest is asked anew, as the LF may only come with the next piece.
    if (bytes[stop] == '\r' && Rest().starts_with('\n')) {
      input_.Skip(1);
    }
    break;
  }
  return line;
}
