/*
 * Checks how a table file is recognised as UTF-8 or not, and where its first character beyond
 * ASCII stands. Each case writes raw bytes to a temporary file and passes its path to ReadsAsUtf8
 * or FirstBeyondAsciiOfUtf8. Several cases are sized around the 256 KiB pieces in which the file
 * is read, because a check limited to one piece would miss a late bad byte or break a character
 * that spans two pieces.
 */
#include "files/utf8_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "model/tiral_error.h"
#include "temp_folder.h"

namespace {

struct Utf8FileCase {
  std::string name;
  std::string bytes;
  bool utf8 = false;
};

void PrintTo(const Utf8FileCase& file, std::ostream* out) {
  *out << file.name;
}

class Utf8FileTest : public TempFolderTest, public testing::WithParamInterface<Utf8FileCase> {};

TEST_P(Utf8FileTest, TellsWhetherTheTableReadsAsUtf8) {
  EXPECT_EQ(ReadsAsUtf8(folder.Write("t.csv", GetParam().bytes)), GetParam().utf8);
}

// A byte that is no UTF-8 after the first piece the file is read in.
std::string LateWindowsByte() {
  // 300 KiB of ASCII pass the 256 KiB piece, so the byte FC is met only in the second one.
  std::string bytes(300 * 1024, 'a');
  return bytes +
         "M\xFC"
         "ller\n";
}

// A marked UTF-16 file is expected to give true as well, though its bytes are not UTF-8. Its
// length of 6 is given because the text contains zero bytes, at which a plain literal would end.
// CutOffAtTheEnd stops after C3, which needs one more byte to form a character.
INSTANTIATE_TEST_SUITE_P(
    Tables, Utf8FileTest,
    testing::Values(Utf8FileCase{"Empty", "", true}, Utf8FileCase{"Ascii", "id;SE1\nT01;4\n", true},
                    Utf8FileCase{"Umlaut", "id\nM\xC3\xBCller\n", true},
                    Utf8FileCase{"MarkedUtf8", "\xEF\xBB\xBFid\n", true},
                    Utf8FileCase{"Utf16WithMark", std::string("\xFF\xFEi\0d\0", 6), true},
                    Utf8FileCase{"Windows1252Umlaut", "id\nM\xFCller\n", false},
                    Utf8FileCase{"Windows1252Late", LateWindowsByte(), false},
                    Utf8FileCase{"CutOffAtTheEnd", "id\nM\xC3", false}),
    [](const testing::TestParamInfo<Utf8FileCase>& info) { return info.param.name; });

// An empty first covers several outcomes: only ASCII, a byte order mark at the start, or bytes
// that are not valid UTF-8.
struct BeyondAsciiCase {
  std::string name;
  std::string bytes;
  std::optional<Utf8Character> first;
};

void PrintTo(const BeyondAsciiCase& file, std::ostream* out) {
  *out << file.name;
}

class BeyondAsciiTest : public TempFolderTest,
                        public testing::WithParamInterface<BeyondAsciiCase> {};

// What tells a UTF-8 table from Windows-1252: its first character beyond ASCII, and its line.
TEST_P(BeyondAsciiTest, FindsTheFirstCharacterBeyondAsciiOfAUtf8File) {
  const std::optional<Utf8Character> first =
      FirstBeyondAsciiOfUtf8(folder.Write("t.csv", GetParam().bytes));
  // Must stop the test on a mismatch, since the comparisons below read the expected value whenever
  // one was found.
  ASSERT_EQ(first.has_value(), GetParam().first.has_value());
  if (first) {
    EXPECT_EQ(first->line, GetParam().first->line);
    EXPECT_EQ(first->bytes, GetParam().first->bytes);
  }
}

// A UTF-8 character split between the first piece the file is read in and the second.
std::string SplitCharacter(std::string_view character) {
  // The four bytes of "id" and its line end replace four of the 262143, so the text before the
  // character is still one byte short of 256 KiB. The first byte of the character thus ends the
  // first piece and the rest opens the second.
  std::string bytes(256 * 1024 - 1, 'a');
  return "id\r\n" + bytes.substr(4) + std::string(character) + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BeyondAsciiTest,
    testing::Values(
        BeyondAsciiCase{"Empty", "", std::nullopt},
        BeyondAsciiCase{"Ascii", "id;SE1\nT01;4\n", std::nullopt},
        BeyondAsciiCase{"Umlaut", "id\nM\xC3\xBCller\n\xC3\x96z\n", Utf8Character{2, "\xC3\xBC"}},
        BeyondAsciiCase{"AfterLineEndsOfEveryKind", "id\r\na\rb\n\r\n\xE2\x82\xAC",
                        Utf8Character{5, "\xE2\x82\xAC"}},
        BeyondAsciiCase{"FourBytes", "id\n\xF0\x9F\x98\x80\n",
                        Utf8Character{2, "\xF0\x9F\x98\x80"}},
        BeyondAsciiCase{"SplitBetweenPieces", SplitCharacter("\xE2\x82\xAC"),
                        Utf8Character{2, "\xE2\x82\xAC"}},
        BeyondAsciiCase{"MarkedUtf8", "\xEF\xBB\xBFid\nM\xC3\xBCller\n", std::nullopt},
        BeyondAsciiCase{"Utf16WithMark", std::string("\xFF\xFEi\0\xFC\0", 6), std::nullopt},
        BeyondAsciiCase{"Windows1252", "id\nM\xFCller\n", std::nullopt},
        BeyondAsciiCase{"Windows1252AfterUtf8", "id\nM\xC3\xBCller\n" + LateWindowsByte(),
                        std::nullopt},
        BeyondAsciiCase{"CutOffAtTheEnd", "id\nM\xC3", std::nullopt}),
    [](const testing::TestParamInfo<BeyondAsciiCase>& info) { return info.param.name; });

using Utf8FileErrorTest = TempFolderTest;

// Both functions must throw, because false or an empty result would pass for a statement about the
// file's contents.
TEST_F(Utf8FileErrorTest, AFileThatCannotBeReadRaisesItsError) {
  EXPECT_THROW(ReadsAsUtf8(folder.PathOf("fehlt.csv")), TiralError);
  EXPECT_THROW(FirstBeyondAsciiOfUtf8(folder.PathOf("fehlt.csv")), TiralError);
}

}  // namespace
