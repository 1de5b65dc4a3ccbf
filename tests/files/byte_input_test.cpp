#include "files/byte_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "support/error_message.h"
#include "temp_folder.h"

// A text file read through its decoder, in pieces of any size: the readers above see the same
// UTF-8 text, and the bytes taken count the file's bytes.
namespace {

using namespace std::string_literals;

struct PieceCase {
  std::string name;
  std::string bytes;
  TextEncoding encoding;
  std::string text;
};

void PrintTo(const PieceCase& piece, std::ostream* out) {
  *out << piece.name;
}

class DecodedInputTest : public testing::TestWithParam<PieceCase> {};

TEST_P(DecodedInputTest, HandsOutTheSameTextInPiecesOfAnySize) {
  const TempFolder folder;
  const std::string path = folder.Write("table.csv", GetParam().bytes);
  for (std::size_t pieceSize = 1; pieceSize <= 9; ++pieceSize) {
    TextDecoding decoding;
    decoding.encoding = GetParam().encoding;
    ByteInput input(path, decoding, pieceSize);
    std::string text;
    std::uint64_t taken = 0;
    // Taken one byte, then two, then three ... at a time, over the borders of the pieces.
    for (std::size_t take = 1; !input.Peek().empty(); ++take) {
      const std::string_view bytes = input.Peek().substr(0, take);
      text += bytes;
      input.Skip(bytes.size());
      EXPECT_GE(input.BytesTaken(), taken);
      taken = input.BytesTaken();
    }
    EXPECT_EQ(text, GetParam().text) << "in pieces of " << pieceSize;
    EXPECT_EQ(input.BytesTaken(), GetParam().bytes.size()) << "in pieces of " << pieceSize;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodedInputTest,
    testing::Values(PieceCase{"Utf8", "a;\xC3\xA4\r\n\xE2\x82\xAC", TextEncoding::Utf8,
                              "a;\xC3\xA4\r\n\xE2\x82\xAC"},
                    PieceCase{"Utf8WithMark",
                              "\xEF\xBB\xBF"
                              "a\n",
                              TextEncoding::Utf8, "a\n"},
                    PieceCase{"Utf16",
                              "\xFF\xFE"
                              "a\0;\0\xE4\0\n\0\x3D\xD8\x00\xDE"s,
                              TextEncoding::Utf8, "a;\xC3\xA4\n\xF0\x9F\x98\x80"},
                    PieceCase{"Windows1252", "a;\xE4\x80\r\n", TextEncoding::Windows1252,
                              "a;\xC3\xA4\xE2\x82\xAC\r\n"},
                    // Held back as the beginning of a byte-order mark until the file ends.
                    PieceCase{"BeginningOfAMark", "\xEF\xBB", TextEncoding::Windows1252,
                              "\xC3\xAF\xC2\xBB"},
                    PieceCase{"Empty", "", TextEncoding::Utf8, ""},
                    PieceCase{"MarkAlone", "\xFF\xFE", TextEncoding::Utf8, ""}),
    [](const testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

// Not one byte of a piece with a fault is handed out, so none reaches an output.
TEST(DecodedInput, HandsOutNothingOfAPieceWithAFault) {
  const TempFolder folder;
  const std::string path = folder.Write("table.csv", "id\nM\xFCller\n");
  ByteInput input(path, TextDecoding{.encoding = TextEncoding::Utf8,
                                     .name = "the table",
                                     .notUtf8Advice = "; it may be Windows-1252"});
  EXPECT_FAILS_WITH(input.Peek(), "line 2: the table is not UTF-8; it may be Windows-1252");
}

}  // namespace
