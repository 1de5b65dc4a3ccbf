/*
 * Checks the patterns that name answer columns: how a text with one {n} placeholder is parsed,
 * matched against headers and turned back into headers. One parameterised suite gives ItemOfHeader
 * a pattern and a header and expects an item number or nothing; another gives ParseColumnPattern
 * malformed texts and expects a given error. Between them a plain test makes headers with HeaderOf
 * and matches them again. Items run from 1 to 36, so 0 and 37 are the nearest numbers refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/error_message.h"
#include "tables/column_pattern.h"

// The header texts a user names answer columns by, as survey tools write them.
namespace {

struct FitCase {
  std::string pattern;
  std::string header;
  std::optional<int> item;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// FitCase; the quotes make blanks around a header visible in a failure.
void PrintTo(const FitCase& fit, std::ostream* out) {
  *out << fit.pattern << " ~ \"" << fit.header << '"';
}

class ColumnPatternFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(ColumnPatternFitTest, FindsTheItemTheHeaderNames) {
  EXPECT_EQ(ItemOfHeader(ParseColumnPattern(GetParam().pattern), GetParam().header),
            GetParam().item);
}

// The width in {n:02} is exact: SE01_07 is item 7, but SE01_7 has a digit too few and SE01_007 one
// too many. A number of 20 digits gives no item instead of an overflowed one.
INSTANTIATE_TEST_SUITE_P(
    Headers, ColumnPatternFitTest,
    testing::Values(
        // SoSci Survey: question SE01, items with two digits.
        FitCase{"SE01_{n:02}", "SE01_01", 1}, FitCase{"SE01_{n:02}", "SE01_36", 36},
        FitCase{"SE01_{n:02}", "se01_07", 7}, FitCase{"SE01_{n:02}", " SE01_07\t", 7},
        FitCase{"SE01_{n:02}", "SE01_7", std::nullopt},
        FitCase{"SE01_{n:02}", "SE01_007", std::nullopt},
        FitCase{"SE01_{n:02}", "SE01_37", std::nullopt},
        FitCase{"SE01_{n:02}", "SE01_00", std::nullopt},
        FitCase{"SE01_{n:02}", "SE02_01", std::nullopt},
        FitCase{"SE01_{n:02}", "SE01_", std::nullopt},
        FitCase{"SE01_{n:02}", "SE01_0a", std::nullopt},
        // LimeSurvey: subquestions SQ001 .. in brackets after the question code.
        FitCase{"SE[SQ{n:03}]", "SE[SQ001]", 1}, FitCase{"SE[SQ{n:03}]", "SE[SQ036]", 36},
        FitCase{"SE[SQ{n:03}]", "se[sq012]", 12}, FitCase{"SE[SQ{n:03}]", "SE[SQ12]", std::nullopt},
        FitCase{"SE[SQ{n:03}]", "SE[SQ001", std::nullopt},
        FitCase{"SE[SQ{n:03}]", "SE[SQ001]x", std::nullopt},
        FitCase{"SE[SQ{n:03}]", "SE[SQ037]", std::nullopt},
        // Plain numbers: written as they are, without leading zeros.
        FitCase{"A{n}", "A1", 1}, FitCase{"A{n}", "a36", 36}, FitCase{"A{n}", "A01", std::nullopt},
        FitCase{"A{n}", "A0", std::nullopt}, FitCase{"A{n}", "A", std::nullopt},
        FitCase{"A{n}", "A1B", std::nullopt}, FitCase{"A{n}", "A 1", std::nullopt},
        FitCase{"A{n}", "A99999999999999999999", std::nullopt},
        FitCase{"A{n}", "A-1", std::nullopt}, FitCase{"A{n}", "BA1", std::nullopt},
        // The number at either end; letters other than ASCII's only as written.
        FitCase{"{n}", "17", 17}, FitCase{"{n}.Frage", "3.frage", 3},
        FitCase{"{n}", "", std::nullopt},
        FitCase{"\xC3\x84{n}",
                "\xC3\x84"
                "5",
                5},
        FitCase{"\xC3\x84{n}",
                "\xC3\xA4"
                "5",
                std::nullopt},
        // Blanks around the pattern are none of it.
        FitCase{"  Q{n} ", "Q4", 4}));

TEST(ColumnPattern, EveryHeaderItMakesNamesItsItemAlone) {
  for (const std::string text : {"SE01_{n:02}", "SE[SQ{n:03}]", "A{n}", "{n}x", "{n:02}"}) {
    const ColumnPattern pattern = ParseColumnPattern(text);
    for (int item = 1; item <= 36; ++item) {
      const std::string header = HeaderOf(pattern, item);
      EXPECT_EQ(ItemOfHeader(pattern, header), item) << text << " " << header;
    }
  }
  // The loop above would also pass if both directions shared a mistake, so the padding is spelled
  // out here: 7 at width 2 is 07, 36 at width 3 is 036, and 9 under a plain {n} stays 9.
  EXPECT_EQ(HeaderOf(ParseColumnPattern("SE01_{n:02}"), 7), "SE01_07");
  EXPECT_EQ(HeaderOf(ParseColumnPattern("SE[SQ{n:03}]"), 36), "SE[SQ036]");
  EXPECT_EQ(HeaderOf(ParseColumnPattern("A{n}"), 9), "A9");
}

struct MalformedCase {
  std::string pattern;
  std::string error;
};

void PrintTo(const MalformedCase& malformed, std::ostream* out) {
  *out << '"' << malformed.pattern << '"';
}

class MalformedPatternTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPatternTest, SaysWhatIsWrong) {
  EXPECT_FAILS_WITH(ParseColumnPattern(GetParam().pattern), GetParam().error);
}

const std::string kNoPlaceholder =
    "no {n} for the item number (as in SE01_{n:02}, SE[SQ{n:03}] or A{n})";

// A bad brace is reported even where a proper {n} follows, as in A{}{n}. A placeholder left open
// is quoted up to the end of the pattern, and a lone closing brace comes before the missing {n}:
// An} is refused for its brace.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MalformedPatternTest,
    testing::Values(
        MalformedCase{"SE01_", kNoPlaceholder}, MalformedCase{"", kNoPlaceholder},
        MalformedCase{"   ", kNoPlaceholder}, MalformedCase{"A{n}_{n:02}", "more than one {n}"},
        MalformedCase{"A{n:2}", "\"{n:2}\" is no placeholder: write {n}, {n:02} or {n:03}"},
        MalformedCase{"A{N}", "\"{N}\" is no placeholder: write {n}, {n:02} or {n:03}"},
        MalformedCase{"A{n:04}", "\"{n:04}\" is no placeholder: write {n}, {n:02} or {n:03}"},
        MalformedCase{"A{ n }", "\"{ n }\" is no placeholder: write {n}, {n:02} or {n:03}"},
        MalformedCase{"A{n", "\"{n\" is no placeholder: write {n}, {n:02} or {n:03}"},
        MalformedCase{"A{}{n}", "\"{}\" is no placeholder: write {n}, {n:02} or {n:03}"},
        MalformedCase{"A{n}}", "a \"}\" that closes no placeholder"},
        MalformedCase{"An}", "a \"}\" that closes no placeholder"}));

}  // namespace
