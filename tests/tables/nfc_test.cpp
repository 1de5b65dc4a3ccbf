#include "tables/nfc.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Unicode normalisation form C of the texts ids are, as they come from different systems; every
// code point and many sequences are checked against Python's unicodedata by
// nfc_reference_test.py.
namespace {

struct NfcCase {
  std::string name;
  std::string text;
  std::string nfc;
};

void PrintTo(const NfcCase& nfc, std::ostream* out) {
  *out << nfc.name;
}

class NfcTest : public testing::TestWithParam<NfcCase> {};

TEST_P(NfcTest, GivesTheTextInNormalisationFormC) {
  EXPECT_EQ(Nfc(GetParam().text), GetParam().nfc);
  std::string buffer;
  EXPECT_EQ(NfcOf(GetParam().text, buffer), GetParam().nfc);
  EXPECT_EQ(Nfc(GetParam().nfc), GetParam().nfc) << "NFC keeps NFC as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NfcTest,
    testing::Values(NfcCase{"Empty", "", ""}, NfcCase{"Ascii", "P017 M-x", "P017 M-x"},
                    NfcCase{"Composed", "J\u00fcrgen Wei\u00df", "J\u00fcrgen Wei\u00df"},
                    // As macOS writes file names, and some survey tools export them.
                    NfcCase{"Decomposed", "Ju\u0308rgen", "J\u00fcrgen"},
                    NfcCase{"DecomposedAtTheEnd", "Zoe\u0308", "Zo\u00eb"},
                    NfcCase{"TwoMarksInEitherOrder", "a\u0323\u0302", "\u1ead"},
                    NfcCase{"TwoMarksInTheOtherOrder", "a\u0302\u0323", "\u1ead"},
                    NfcCase{"MarkOfTheSameClassBlocks", "a\u0301\u0301", "\u00e1\u0301"},
                    NfcCase{"MarkWithoutAComposite", "q\u0308", "q\u0308"},
                    NfcCase{"MarkAtTheStart", "\u0308a", "\u0308a"},
                    NfcCase{"Singleton", "\u212b", "\u00c5"},
                    NfcCase{"ExcludedFromComposition", "\u0958", "\u0915\u093c"},
                    NfcCase{"HangulJamo", "\u1100\u1161\u11a8", "\uac01"},
                    NfcCase{"HangulSyllableAndTrailingJamo", "\uac00\u11a8", "\uac01"},
                    NfcCase{"HangulSyllable", "\ud55c", "\ud55c"},
                    NfcCase{"BeyondTheBasicPlane", "\U0001109a", "\U0001109a"},
                    NfcCase{"DecomposedBeyondTheBasicPlane", "\U00011099\U000110ba", "\U0001109a"},
                    // Bytes that are no UTF-8 stay, and nothing composes across them.
                    NfcCase{"NoUtf8", "M\xfcller", "M\xfcller"},
                    NfcCase{"NoUtf8BeforeAMark", "u\xff\u0308", "u\xff\u0308"},
                    NfcCase{"NoUtf8BesideADecomposedLetter", "\xffu\u0308\xfe", "\xff\u00fc\xfe"}),
    [](const testing::TestParamInfo<NfcCase>& info) { return info.param.name; });

// The ids of most tables are in NFC already: they are handed back as they are, without a copy.
TEST(Nfc, HandsBackTextInNfcWithoutACopy) {
  std::string buffer = "untouched";
  for (const std::string text : {"P017", "J\u00fcrgen Wei\u00df", "\u00c5se \u00d8rsted"}) {
    const std::string_view nfc = NfcOf(text, buffer);
    EXPECT_EQ(nfc.data(), text.data()) << text;
  }
  EXPECT_EQ(buffer, "untouched");
  EXPECT_EQ(NfcOf("Ju\u0308rgen", buffer), "J\u00fcrgen");
}

}  // namespace
