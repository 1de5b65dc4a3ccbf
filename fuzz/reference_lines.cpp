/*
 * Cuts the input at the first Ctrl-Z and splits the rest into lines once, on construction; lookups
 * then read from that list.
 */
#include "reference_lines.h"

ReferenceLines::ReferenceLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines_.emplace_back(bytes.substr(start));
      break;
    }
    lines_.emplace_back(bytes.substr(start, end - start));
    // The bounds test comes first, so a CR as last byte ends its line alone.
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
}

std::string ReferenceLines::Line(std::size_t index) const {
  return index < lines_.size() ? lines_[index] : std::string();
}
