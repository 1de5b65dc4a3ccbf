#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text file as the tool's reading rules define them, written independently of
// the reader: everything from the first Ctrl-Z on is gone; LF, CR LF and a lone CR end a line;
// a last line without a line end still counts; nothing after the last line end is no line.
class ReferenceLines {
 public:
  explicit ReferenceLines(std::string_view bytes);

  std::size_t Count() const { return lines_.size(); }
  // Line `index` (0-based); past the end every line is empty.
  std::string Line(std::size_t index) const;
  const std::vector<std::string>& All() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};
