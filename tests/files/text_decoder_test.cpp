/*
 * Feeds byte strings to TextDecoder and compares the UTF-8 text or the error message that comes
 * out. Decode cuts the bytes into pieces, calls the decoder for each and then Finish, and folds a
 * thrown TiralError into an Outcome. The parameterized test repeats this for several piece sizes,
 * so state carried from one piece to the next, such as half a character or a CR awaiting its LF,
 * is exercised by the same tables of cases. A separate test moves one bad byte through a long
 * line.
 */
#include "files/text_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "model/tiral_error.h"

// The bytes of a text file in any of the encodings survey tools save tables in, turned into
// UTF-8; bytes that are no text are refused with their line, however the file is cut into
// pieces as it is read.
namespace {

using namespace std::string_literals;

struct Outcome {
  std::string text;
  std::string error;  // when there is one, the text is not compared
  // How much text comes out before an error depends on where the pieces were cut, so two failures
  // are equal when their messages are. Without an error the texts must match exactly.
  bool operator==(const Outcome& other) const {
    return error == other.error && (!error.empty() || text == other.text);
  }
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << (outcome.error.empty() ? "text \"" + outcome.text + "\"" : "error: " + outcome.error);
}

// Starts with a blank because Error puts "line N:" in front. The part from the semicolon on is the
// notUtf8Advice that Decode passes in.
const std::string kNotUtf8 = " the table is not UTF-8; try --encoding cp1252";
// Carries no advice to try another encoding: the byte-order mark has already settled that the file
// means to be UTF-8.
const std::string kMarkedNotUtf8 =
    " the table is not UTF-8, though it starts with a UTF-8 byte-order mark";

// The bytes handed to the decoder in pieces of `pieceSize` (all at once with 0).
Outcome Decode(std::string_view bytes, std::size_t pieceSize, TextEncoding encoding) {
  TextDecoder decoder(
      {.encoding = encoding, .name = "the table", .notUtf8Advice = "; try --encoding cp1252"});
  // For empty input with pieceSize 0 the step is 0 as well, but the loop does not run then, so it
  // cannot spin.
  const std::size_t step = pieceSize == 0 ? bytes.size() : pieceSize;
  Outcome outcome;
  try {
    for (std::size_t at = 0; at < bytes.size(); at += step) {
      // substr shortens the last piece by itself: 7 bytes in steps of 3 give 3, 3 and 1.
      outcome.text += decoder.Decode(bytes.substr(at, step));
    }
    // Has to follow the last piece, since only here can the decoder know that nothing more will
    // complete a character. "ok\n\xF0\x9F\x98" might still have become a valid character until
    // this call.
    outcome.text += decoder.Finish();
  } catch (const TiralError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

struct DecodingCase {
  std::string name;
  TextEncoding encoding;
  std::string bytes;
  Outcome expected;
};

void PrintTo(const DecodingCase& decoding, std::ostream* out) {
  *out << decoding.name;
}

class TextDecoderTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(TextDecoderTest, GivesTheTextOrTheLineOfTheFaultInPiecesOfAnySize) {
  const DecodingCase& decoding = GetParam();
  // 17 and more: the line ends are counted sixteen bytes at a time, with the byte after them.
  for (const std::size_t pieceSize : {0, 1, 2, 3, 5, 17, 18, 31}) {
    EXPECT_EQ(Decode(decoding.bytes, pieceSize, decoding.encoding), decoding.expected)
        << "in pieces of " << pieceSize;
  }
}

constexpr TextEncoding kUtf8 = TextEncoding::Utf8;
constexpr TextEncoding kCp1252 = TextEncoding::Windows1252;

// Together with Error this builds the expected Outcome, with one of its two fields left empty.
Outcome Text(std::string text) {
  return {std::move(text), {}};
}

// Lines count from 1, and `problem` brings its own leading blank.
Outcome Error(long line, const std::string& problem) {
  return {{}, "line " + std::to_string(line) + ":" + problem};
}

// A line of more than 16 bytes, so that the line ends around it fall into blocks of 16 bytes
// and across their borders.
const std::string kLong = "0123456789abcdefghij";

INSTANTIATE_TEST_SUITE_P(
    Utf8, TextDecoderTest,
    testing::Values(
        DecodingCase{"Empty", kUtf8, "", Text("")},
        DecodingCase{"AsciiAsItIs", kUtf8, "id;a\r\nx;b\n", Text("id;a\r\nx;b\n")},
        DecodingCase{"EveryLengthOfCharacter", kUtf8,
                     "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBF",
                     Text("A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBF")},
        DecodingCase{"MarkIsNoPartOfTheText", kUtf8, "\xEF\xBB\xBFM\xC3\xBCller",
                     Text("M\xC3\xBCller")},
        DecodingCase{"MarkAlone", kUtf8, "\xEF\xBB\xBF", Text("")},
        // A second one is a character of the text, as any other.
        DecodingCase{"TwoMarks", kUtf8, "\xEF\xBB\xBF\xEF\xBB\xBFid", Text("\xEF\xBB\xBFid")},
        DecodingCase{"LoneContinuationByte", kUtf8, "ab\n\x80", Error(2, kNotUtf8)},
        DecodingCase{"OverlongTwoBytes", kUtf8, "a\n\xC0\xAF", Error(2, kNotUtf8)},
        DecodingCase{"OverlongTwoBytesC1", kUtf8, "\xC1\xBF", Error(1, kNotUtf8)},
        DecodingCase{"OverlongThreeBytes", kUtf8, "\xE0\x9F\xBF", Error(1, kNotUtf8)},
        DecodingCase{"OverlongFourBytes", kUtf8, "\xF0\x8F\xBF\xBF", Error(1, kNotUtf8)},
        DecodingCase{"SurrogateInUtf8", kUtf8, "x\r\n\xED\xA0\x80", Error(2, kNotUtf8)},
        DecodingCase{"LowSurrogateInUtf8", kUtf8, "\xED\xBF\xBF", Error(1, kNotUtf8)},
        DecodingCase{"BeyondTheLastCodePoint", kUtf8, "\xF4\x90\x80\x80", Error(1, kNotUtf8)},
        DecodingCase{"F5", kUtf8, "\n\n\xF5\x80\x80\x80", Error(3, kNotUtf8)},
        DecodingCase{"FF", kUtf8, "ok\xFF", Error(1, kNotUtf8)},
        DecodingCase{"CutOffByTheEnd", kUtf8, "ok\n\xF0\x9F\x98", Error(2, kNotUtf8)},
        DecodingCase{"CutOffByALineEnd", kUtf8, "\xE2\x82\nnext", Error(1, kNotUtf8)},
        DecodingCase{"CutOffByAnAsciiByte", kUtf8,
                     "a\r\n\xC3"
                     "A",
                     Error(2, kNotUtf8)},
        DecodingCase{"LoneCarriageReturnsEndLines", kUtf8, "a\rb\r\r\n\r\xFF", Error(5, kNotUtf8)},
        DecodingCase{"LineEndsAroundLongLines", kUtf8,
                     kLong + "\r\n" + kLong + "\r\r" + kLong + "\n\n" + kLong + "\r" + kLong +
                         "\xC3\xA4\r\n" + kLong + "\xE2\x82",
                     Error(8, kNotUtf8)},
        DecodingCase{"FaultAfterTheMark", kUtf8,
                     "\xEF\xBB\xBF"
                     "a\n\xFF",
                     Error(2, kMarkedNotUtf8)},
        DecodingCase{"BeginningOfAMarkOnly", kUtf8, "\xEF\xBB", Error(1, kNotUtf8)},
        DecodingCase{"MarkOfUtf8WinsOverWindows1252", kCp1252, "\xEF\xBB\xBF\xC3\xA4\xE2\x82\xAC",
                     Text("\xC3\xA4\xE2\x82\xAC")},
        DecodingCase{"MarkOfUtf8WithWindows1252Bytes", kCp1252, "\xEF\xBB\xBFM\xFCller",
                     Error(1, kMarkedNotUtf8)}),
    [](const testing::TestParamInfo<DecodingCase>& info) { return info.param.name; });

const std::string kUnpairedD83D = " the table holds an unpaired UTF-16 surrogate (U+D83D)";
const std::string kOddLength = " the table ends inside a UTF-16 character (an odd number of bytes)";

// "id\r\n", "ü" and U+1F600 (the surrogates D83D DE00) in UTF-16 little-endian.
const std::string kLittleEndian = "\xFF\xFEi\0d\0\r\0\n\0\xFC\0\x3D\xD8\x00\xDE"s;

INSTANTIATE_TEST_SUITE_P(
    Utf16, TextDecoderTest,
    testing::Values(
        DecodingCase{"LittleEndian", kUtf8, kLittleEndian, Text("id\r\n\xC3\xBC\xF0\x9F\x98\x80")},
        DecodingCase{"BigEndian", kUtf8, "\xFE\xFF\0i\0d\0\n\x20\xAC\xD8\x3D\xDE\x00"s,
                     Text("id\n\xE2\x82\xAC\xF0\x9F\x98\x80")},
        DecodingCase{"MarkAlone", kUtf8, "\xFF\xFE", Text("")},
        DecodingCase{"MarkWinsOverWindows1252", kCp1252, kLittleEndian,
                     Text("id\r\n\xC3\xBC\xF0\x9F\x98\x80")},
        DecodingCase{"HighSurrogateBeforeACharacter", kUtf8,
                     "\xFF\xFE"
                     "a\0\n\0\x3D\xD8"
                     "b\0"s,
                     Error(2, kUnpairedD83D)},
        DecodingCase{"HighSurrogateBeforeALineEnd", kUtf8, "\xFE\xFF\0a\0\r\0\n\xD8\x3D\0\r\0\n"s,
                     Error(2, kUnpairedD83D)},
        DecodingCase{"TwoHighSurrogates", kUtf8, "\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE"s,
                     Error(1, kUnpairedD83D)},
        DecodingCase{"HighSurrogateAtTheEnd", kUtf8,
                     "\xFF\xFE"
                     "a\0\r\0\x3D\xD8"s,
                     Error(2, kUnpairedD83D)},
        DecodingCase{"LowSurrogateAlone", kUtf8,
                     "\xFF\xFE\n\0\r\0\n\0\r\0"
                     "a\0\x00\xDE"s,
                     Error(4, " the table holds an unpaired UTF-16 surrogate (U+DE00)")},
        DecodingCase{"OddLength", kUtf8,
                     "\xFF\xFE"
                     "a\0\n\0b"s,
                     Error(2, kOddLength)},
        DecodingCase{"OddLengthBigEndian", kUtf8, "\xFE\xFF\0a\0\r\0\r\0"s, Error(3, kOddLength)}),
    [](const testing::TestParamInfo<DecodingCase>& info) { return info.param.name; });

// No byte is refused in this encoding. 0x80 becomes the euro sign U+20AC, bytes from 0xA0 up keep
// their value as code point, and the five undefined ones do too, so 0x81 becomes U+0081, written
// C2 81. "\xEF\xBB" and "\xFE" could each begin a mark, so the decoder can settle them as text
// only when the input ends.
INSTANTIATE_TEST_SUITE_P(
    Windows1252, TextDecoderTest,
    testing::Values(
        DecodingCase{"Umlauts", kCp1252, "M\xFCller;\xC4\xD6\xDC\xE4\xF6\xFC\xDF\r\n",
                     Text("M\xC3\xBCller;\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"
                          "\r\n")},
        DecodingCase{"EuroAndTypographersMarks", kCp1252, "5 \x80, \x84gut\x93 \x96 \x9F\xFF\xA0",
                     Text("5 \xE2\x82\xAC, \xE2\x80\x9Egut\xE2\x80\x9C \xE2\x80\x93 "
                          "\xC5\xB8\xC3\xBF\xC2\xA0")},
        DecodingCase{"UndefinedBytesAsWindowsConvertsThem", kCp1252, "\x81\x8D\x8F\x90\x9D",
                     Text("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D")},
        // The beginning of a byte-order mark, and no more, is text like any other.
        DecodingCase{"BeginningOfAMark", kCp1252, "\xEF\xBB", Text("\xC3\xAF\xC2\xBB")},
        DecodingCase{"ByteAlone", kCp1252, "\xFE", Text("\xC3\xBE")}),
    [](const testing::TestParamInfo<DecodingCase>& info) { return info.param.name; });

// The bytes between two characters are checked many at a time; a bad one is found wherever it
// stands among them.
TEST(TextDecoder, FindsABadByteAnywhereInALongLine) {
  for (std::size_t place = 0; place < 200; ++place) {
    // The line is made afresh for each place, so just one byte in it is bad.
    std::string text(200, 'a');
    // A continuation byte with no lead byte before it.
    text[place] = '\xA0';
    EXPECT_EQ(Decode("id\n" + text, 0, kUtf8), Error(2, kNotUtf8)) << "at " << place;
    // A lead byte whose continuation is missing: an 'a' follows it, or the end of the input when
    // place is 199.
    text[place] = '\xC3';
    EXPECT_EQ(Decode("id\n" + text, 0, kUtf8), Error(2, kNotUtf8)) << "at " << place;
  }
}

}  // namespace
