/*
 * Checks how a locale's decimal and grouping texts, which may be Unicode characters, become one
 * ASCII character each. Known look-alikes are mapped; a text that is empty or has no look-alike
 * gets a default.
 */
#include <gtest/gtest.h>

#include "model/locale_symbols.h"

namespace {

struct SymbolCase {
  const char* name;
  const char* decimalText;
  const char* groupingText;
  LocaleSymbols expected;
};

class LocaleSymbolsTest : public testing::TestWithParam<SymbolCase> {};

TEST_P(LocaleSymbolsTest, MapsToAscii) {
  EXPECT_EQ(LocaleSymbolsFromText(GetParam().decimalText, GetParam().groupingText),
            GetParam().expected);
}

// The default for grouping depends on the decimal symbol, so that the two differ: it is ',' beside
// '.', but '.' beside ','. The special spaces, such as U+202F, become a plain space.
INSTANTIATE_TEST_SUITE_P(
    Symbols, LocaleSymbolsTest,
    testing::Values(SymbolCase{"English", ".", ",", {'.', ','}},
                    SymbolCase{"German", ",", ".", {',', '.'}},
                    SymbolCase{"FrenchNarrowNoBreakSpace", ",", "\u202F", {',', ' '}},
                    SymbolCase{"NoBreakSpace", ",", "\u00A0", {',', ' '}},
                    SymbolCase{"ThinSpace", ",", "\u2009", {',', ' '}},
                    SymbolCase{"SwissApostrophe", ".", "\u2019", {'.', '\''}},
                    SymbolCase{"ArabicSeparators", "\u066B", "\u066C", {',', '\''}},
                    SymbolCase{"NoLookAlike", "\u2396", "\u2E41", {'.', ','}},
                    SymbolCase{"Empty", "", "", {'.', ','}},
                    SymbolCase{"NoGroupingBesideDecimalComma", ",", "", {',', '.'}},
                    SymbolCase{"NoLookAlikeBesideDecimalComma", ",", "\u2E41", {',', '.'}}),
    [](const testing::TestParamInfo<SymbolCase>& info) { return info.param.name; });

}  // namespace
