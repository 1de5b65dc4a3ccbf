/*
 * Checks two functions that together keep report files apart and writable. SafeFileName turns an
 * id into a file name, and its table pairs each id with the exact name expected. CaseFolded gives
 * a form in which names can be compared without regard to case, and its table says which pairs
 * must meet. Both suites are table-driven, so a new rule needs only a new row.
 */
#include "cli/safe_file_name.h"
#include "tables/case_folding.h"

#include <gtest/gtest.h>

#include <string>

// Report file names made from ids someone else wrote: one safe name on every system, still
// recognisable.
namespace {

// The name becomes the suffix of the test's name, so it must be unique in the table and hold only
// letters and digits.
struct NameCase {
  const char* name;
  std::string id;
  std::string file;
};

void PrintTo(const NameCase& nameCase, std::ostream* out) {
  *out << nameCase.name;
}

class SafeFileNameTest : public testing::TestWithParam<NameCase> {};

// Feeding the expected name back in shows that a second pass changes nothing: "_CON" must not grow
// to "__CON", nor a shortened name get shorter.
TEST_P(SafeFileNameTest, ReplacesWhatIsNotAllowed) {
  EXPECT_EQ(SafeFileName(GetParam().id), GetParam().file);
  // Safe names are kept as they are.
  EXPECT_EQ(SafeFileName(GetParam().file), GetParam().file);
}

const std::string k400Bytes(400, 'a');
// 59 two-byte letters and one more: the 121st byte would cut the last one in half.
const std::string kUmlauts = "x" + [] {
  std::string text;
  // With the leading x this makes 1 + 60 * 2 = 121 bytes, one over the 120 that the Long case
  // keeps. The last letter must go whole, so 119 bytes remain.
  for (int letter = 0; letter < 60; ++letter) {
    text += "\u00fc";
  }
  return text;
}();

// Forbidden characters and invalid UTF-8 bytes become one underscore each, so "../x" gives "___x"
// and the two bytes of an overlong form give two. Device names get an underscore in front instead,
// whatever their case or suffix, but only as the whole stem: COM1 changes, COM10 and CONTRA do
// not. An empty id still yields a name.
INSTANTIATE_TEST_SUITE_P(
    Ids, SafeFileNameTest,
    testing::Values(
        NameCase{"Plain", "P017", "P017"}, NameCase{"Umlauts", "M\u00fcller", "M\u00fcller"},
        NameCase{"Slash", "P/17", "P_17"}, NameCase{"UpAndAway", "../x", "___x"},
        NameCase{"WindowsPath", "C:\\x", "C__x"}, NameCase{"DotDot", "..", "__"},
        NameCase{"Hidden", ".profil", "_profil"},
        NameCase{"Forbidden", "a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
        NameCase{"Device", "CON", "_CON"}, NameCase{"DeviceAnyCase", "nul", "_nul"},
        NameCase{"DeviceWithSuffix", "nul.txt", "_nul.txt"},
        NameCase{"DeviceWithBlank", "aux .csv", "_aux .csv"}, NameCase{"Port", "COM1", "_COM1"},
        NameCase{"PortTen", "COM10", "COM10"}, NameCase{"Printer", "lpt9.x", "_lpt9.x"},
        NameCase{"SuperscriptPort", "COM\u00b9", "_COM\u00b9"},
        NameCase{"DeviceInside", "CONTRA", "CONTRA"}, NameCase{"TrailingDot", "x.", "x_"},
        NameCase{"TrailingBlanks", "x  ", "x__"}, NameCase{"Empty", "", "_"},
        NameCase{"ControlCharacters",
                 std::string("a\tb\nc\x01"
                             "d\x7f",
                             8),
                 "a_b_c_d_"},
        NameCase{"NoUtf8",
                 "a\xff\xfe"
                 "b\xc3",
                 "a__b_"},
        NameCase{"Overlong", "\xc0\xaf", "__"}, NameCase{"Long", k400Bytes, std::string(120, 'a')},
        NameCase{"LongCutBetweenCharacters", kUmlauts, kUmlauts.substr(0, 119)}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

struct FoldCase {
  std::string first;
  std::string second;
  bool same;
};

class CaseFoldedTest : public testing::TestWithParam<FoldCase> {};

// Windows and macOS keep one file for names that differ only in letter case.
TEST_P(CaseFoldedTest, NamesThatDifferOnlyInCaseAreOne) {
  // Compares the two folded forms with each other, so the test does not depend on which case the
  // folding settles on.
  EXPECT_EQ(CaseFolded(GetParam().first) == CaseFolded(GetParam().second), GetParam().same)
      << GetParam().first << " / " << GetParam().second;
}

// Covers Latin, Greek and Cyrillic letters as well as the capital sharp s. The last two rows guard
// against folding too much: an umlaut is not its base letter, and an underscore counts as a
// difference.
INSTANTIATE_TEST_SUITE_P(Names, CaseFoldedTest,
                         testing::Values(FoldCase{"Bericht", "BERICHT", true},
                                         FoldCase{"M\u00fcller", "M\u00dcLLER", true},
                                         FoldCase{"\u00c5se", "\u00e5SE", true},
                                         FoldCase{"\u0391\u03b8\u03ae\u03bd\u03b1",
                                                  "\u0391\u0398\u0389\u039d\u0391", true},
                                         FoldCase{"\u0416\u0443\u043a", "\u0436\u0423\u041a", true},
                                         FoldCase{"stra\u00dfe", "STRA\u1e9eE", true},
                                         FoldCase{"Muller", "M\u00fcller", false},
                                         FoldCase{"P17", "P_17", false}));

}  // namespace
