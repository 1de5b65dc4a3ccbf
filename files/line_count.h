#pragma once

#include <string_view>

// Counts the lines of text that arrives in pieces, as the CSV reader counts them: LF, CR LF and
// a lone CR end a line, also when the CR ends one piece and the LF starts the next.
class LineCount {
 public:
  void Add(std::string_view text);
  // The line the next byte is on, from 1.
  long Line() const { return lineEnds_ + 1; }
  // The line the byte after `text` is on, where `text` would be the next piece.
  long LineAfter(std::string_view text) const;

 private:
  long lineEnds_ = 0;
  bool afterCarriageReturn_ = false;
};
