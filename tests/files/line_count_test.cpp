#include "files/line_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Lines counted as the CSV reader counts them (LF, CR LF, a lone CR), whichever way the text
// is cut into pieces: also between the CR and the LF of a line end, and at the borders of the
// blocks of bytes that are compared at once.
namespace {

// One byte after another, and the text whole.
long LinesOf(std::string_view text) {
  long lineEnds = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool pairedLineFeed = text[at] == '\n' && at > 0 && text[at - 1] == '\r';
    if ((text[at] == '\n' && !pairedLineFeed) || text[at] == '\r') {
      ++lineEnds;
    }
  }
  return lineEnds + 1;
}

long CountedInPieces(std::string_view text, const std::vector<std::size_t>& cuts) {
  LineCount count;
  std::size_t start = 0;
  for (const std::size_t cut : cuts) {
    count.Add(text.substr(start, cut - start));
    start = cut;
  }
  count.Add(text.substr(start));
  return count.Line();
}

TEST(LineCount, CountsEachKindOfLineEndOnce) {
  EXPECT_EQ(CountedInPieces("", {}), 1);
  EXPECT_EQ(CountedInPieces("a\r\nb\nc\rd", {}), 4);
  EXPECT_EQ(CountedInPieces("\n\r\r\n\n", {}), 5);
  EXPECT_EQ(CountedInPieces("a\r\nb", {2}), 2);
  EXPECT_EQ(CountedInPieces("a\r\nb", {2, 2, 2}), 2);  // empty pieces between CR and LF
  EXPECT_EQ(CountedInPieces("a\r\rb", {2}), 3);
}

TEST(LineCount, LineAfterLooksAheadWithoutCounting) {
  LineCount count;
  count.Add("a\r");
  EXPECT_EQ(count.LineAfter("\nb\n"), 3);
  EXPECT_EQ(count.LineAfter("\n"), 2);
  EXPECT_EQ(count.Line(), 2);
  count.Add("\n");
  EXPECT_EQ(count.Line(), 2);
}

// Texts of every length up to several blocks, dense with line ends of every kind, cut at
// random places.
TEST(LineCount, AgreesWithCountingByteByByte) {
  // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same texts in every run
  std::mt19937 generator(1252);
  const std::string alphabet = "\r\n\r\nab";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  for (std::size_t length = 0; length < 300; ++length) {
    for (int trial = 0; trial < 20; ++trial) {
      std::string text;
      for (std::size_t at = 0; at < length; ++at) {
        text += alphabet[letter(generator)];
      }
      std::vector<std::size_t> cuts;
      std::uniform_int_distribution<std::size_t> place(0, length);
      for (int cut = trial % 4; cut > 0; --cut) {
        cuts.push_back(place(generator));
      }
      std::sort(cuts.begin(), cuts.end());
      ASSERT_EQ(CountedInPieces(text, cuts), LinesOf(text)) << testing::PrintToString(text);
    }
  }
}

// Far more line ends in one piece than a counter of one byte holds.
TEST(LineCount, CountsLongRunsOfLineEnds) {
  EXPECT_EQ(CountedInPieces(std::string(20000, '\n'), {}), 20001);
  EXPECT_EQ(CountedInPieces(std::string(20000, '\r'), {}), 20001);
  std::string crLf;
  for (int line = 0; line < 10000; ++line) {
    crLf += "\r\n";
  }
  EXPECT_EQ(CountedInPieces(crLf, {}), 10001);
}

}  // namespace
