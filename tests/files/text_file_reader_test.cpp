/*
 * Writes given bytes to a temporary file and reads them back line by line with TextFileReader. The
 * one parameterized test loops on AtEnd and ReadLine, compares the lines, and then reads on past
 * the end. The cases cover the kinds of line end, Ctrl-Z as the end of the text, bytes that must
 * pass unchanged, and line ends or Ctrl-Z at the border of a buffer fill.
 */
#include "files/text_file_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

struct ReadCase {
  const char* name;
  std::string bytes;
  // Without their line ends; a line end that closes the file adds no further empty line.
  std::vector<std::string> lines;
};

void PrintTo(const ReadCase& param, std::ostream* out) {
  *out << param.name;
}

class TextFileReaderTest : public testing::TestWithParam<ReadCase> {
 protected:
  TempFolder folder;
};

// Reads until the end test says so, then checks that reading on yields empty lines.
TEST_P(TextFileReaderTest, ReadsEveryLineAndThenEmptyOnes) {
  const ReadCase& param = GetParam();
  TextFileReader reader(folder.Write("lines.txt", param.bytes));
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    lines.push_back(reader.ReadLine());
    // Stops a reader that never reports its end. One line too many is let through, so that the
    // comparison below can show it.
    ASSERT_LE(lines.size(), param.lines.size() + 1) << "end never reached";
  }
  EXPECT_EQ(lines, param.lines);
  // Read twice, so that the first read past the end must not change what the second gives.
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_TRUE(reader.AtEnd());
}

const std::string kLongLine(4095, 'x');  // puts the CR at the end of the first buffer fill

// CR LF is one end but LF CR is two, so "a\n\rb" has an empty line in the middle. Ctrl-Z (0x1A)
// drops everything behind it: "b\x1A" still gives the line b, while one straight after a line end
// gives no line at all. With 4095 x and a CR the first 4096 bytes are full and the LF opens the
// next fill; with one more x in place of the CR, Ctrl-Z does.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFileReaderTest,
    testing::Values(ReadCase{"LineFeed", "a\nb\n", {"a", "b"}},
                    ReadCase{"CarriageReturnLineFeed", "a\r\nb\r\n", {"a", "b"}},
                    ReadCase{"LoneCarriageReturn", "a\rb\r", {"a", "b"}},
                    ReadCase{"MixedLineEnds", "a\nb\r\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
                    ReadCase{"LineFeedCarriageReturnIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    ReadCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
                    ReadCase{"TrailingEmptyLines", "a\r\n\r\n\r\n", {"a", "", ""}},
                    ReadCase{"OnlyALineEnd", "\r\n", {""}}, ReadCase{"EmptyFile", "", {}},
                    ReadCase{"CtrlZInsideALine",
                             "a\r\nb\x1A"
                             "c\r\nd\r\n",
                             {"a", "b"}},
                    ReadCase{"CtrlZAfterALineEnd", "a\r\n\x1A\r\nb", {"a"}},
                    ReadCase{"CtrlZFirst",
                             "\x1A"
                             "a",
                             {}},
                    ReadCase{"BlanksAndTabsKept", " a b\t\r\n", {" a b\t"}},
                    ReadCase{"NulByteKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
                    ReadCase{"ByteOrderMarkKept",
                             "\xEF\xBB\xBF"
                             "abc\r\n",
                             {"\xEF\xBB\xBF"
                              "abc"}},
                    ReadCase{"Utf8Kept",
                             "Gr\xC3\xB6\xC3\x9F"
                             "e\r\n",
                             {"Gr\xC3\xB6\xC3\x9F"
                              "e"}},
                    ReadCase{"CrLfAcrossBufferFill", kLongLine + "\r\ny", {kLongLine, "y"}},
                    ReadCase{"CtrlZStartsTheSecondBufferFill",
                             kLongLine + "x\x1A"
                                         "more\r\n",
                             {kLongLine + "x"}},
                    ReadCase{
                        "LongLine", std::string(10000, 'z') + "\n", {std::string(10000, 'z')}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

}  // namespace
