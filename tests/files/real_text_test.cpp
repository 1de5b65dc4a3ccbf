/*
 * Checks the three outcomes of ParseRealText: no result for a text that is not a number, a result
 * with its overflow flag set for a well-formed number too large for a double, and otherwise the
 * value. Each outcome has its own table of texts and one parameterized test. The separators are
 * passed in with each call, so the same text can be valid under one set and rejected under
 * another.
 */
#include "files/real_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The decimal separator comes first, then the grouping symbol.
constexpr LocaleSymbols kPoint{'.', ','};
constexpr LocaleSymbols kComma{',', '.'};
constexpr LocaleSymbols kCommaBlank{',', ' '};
constexpr double kInf = std::numeric_limits<double>::infinity();

// The value is compared exactly, without a tolerance, so it must be the double nearest to the
// text.
struct RealCase {
  const char* name;
  std::string text;
  LocaleSymbols symbols;
  double value;
};

void PrintTo(const RealCase& param, std::ostream* out) {
  *out << param.name;
}

class ValidRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(ValidRealTest, ReadsTheValue) {
  const RealCase& param = GetParam();
  const std::optional<RealText> real = ParseRealText(param.text, param.symbols);
  ASSERT_TRUE(real.has_value());
  // Underflow is no overflow: "1E-400" passes here with the value 0.
  EXPECT_FALSE(real->overflow);
  EXPECT_EQ(real->value, param.value);
  // Since -0.0 == 0.0, only the sign bit shows that "-0" and negative underflow keep their minus.
  EXPECT_EQ(std::signbit(real->value), std::signbit(param.value));
}

// Digits may be missing on one side of the separator. Blanks and control characters around the
// number are skipped; that literal is split because a hexadecimal escape would otherwise swallow
// the digits 22 after \x01. An exponent of twenty nines does not fit a 64-bit integer, yet must
// still give 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValidRealTest,
    testing::Values(
        RealCase{"DecimalComma", "22,5", kComma, 22.5},
        RealCase{"DecimalPoint", "22.5", kPoint, 22.5}, RealCase{"Integer", "17", kComma, 17.0},
        RealCase{"PlusSign", "+3,25", kComma, 3.25}, RealCase{"MinusSign", "-3,25", kComma, -3.25},
        RealCase{"NegativeZero", "-0", kPoint, -0.0},
        RealCase{"NoIntegerDigits", ",5", kComma, 0.5},
        RealCase{"NoFractionDigits", "5,", kComma, 5.0},
        RealCase{"Exponent", "1,5E3", kComma, 1500.0},
        RealCase{"SmallExponentLetter", "25e-1", kComma, 2.5},
        RealCase{"SignedExponent", "2.5e+2", kPoint, 250.0},
        RealCase{"LeadingZeros", "007,50", kComma, 7.5},
        RealCase{"BlanksAround", "  22,5  ", kComma, 22.5},
        RealCase{"ControlCharactersAround",
                 "\t\x01"
                 "22.5\x1F\t",
                 kPoint, 22.5},
        RealCase{"Infinity", "Inf", kComma, kInf}, RealCase{"InfinityAnyCase", "iNF", kComma, kInf},
        RealCase{"NegativeInfinity", " -inf ", kComma, -kInf},
        RealCase{"PositiveInfinity", "+INF", kPoint, kInf},
        RealCase{"Largest", "1.7976931348623157E308", kPoint, 1.7976931348623157E308},
        RealCase{"Denormal", "4,9E-324", kComma, 4.9E-324},
        RealCase{"UnderflowIsZero", "1E-400", kPoint, 0.0},
        RealCase{"NegativeUnderflowIsZero", "-0,0001e-400", kComma, -0.0},
        RealCase{"ManyDigitsUnderflow", "0.000000000001E-390", kPoint, 0.0},
        RealCase{"HugeNegativeExponent", "5E-99999999999999999999", kPoint, 0.0}),
    [](const testing::TestParamInfo<RealCase>& info) { return info.param.name; });

TEST(RealTextTest, NotANumberInAnyCase) {
  for (const char* text : {"Nan", "NAN", " nan "}) {
    const std::optional<RealText> real = ParseRealText(text, kComma);
    ASSERT_TRUE(real.has_value()) << text;
    // NaN is unequal to itself, so it cannot join the table above, which compares with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(real->value)) << text;
  }
}

struct OverflowCase {
  const char* name;
  std::string text;
};

void PrintTo(const OverflowCase& param, std::ostream* out) {
  *out << param.name;
}

class OverflowRealTest : public testing::TestWithParam<OverflowCase> {};

// The value is left unchecked, as only the flag counts here.
TEST_P(OverflowRealTest, IsAValidTextThatOverflows) {
  const std::optional<RealText> real = ParseRealText(GetParam().text, kPoint);
  ASSERT_TRUE(real.has_value());
  EXPECT_TRUE(real->overflow);
}

// The limit is about 1.7977E308. It applies to the number as a whole, not to the exponent:
// "0.001E312" is 1E309 and overflows, as do 400 nines without any exponent.
INSTANTIATE_TEST_SUITE_P(Texts, OverflowRealTest,
                         testing::Values(OverflowCase{"JustBeyond", "1.8E308"},
                                         OverflowCase{"Negative", "-1E309"},
                                         OverflowCase{"ManyDigits", std::string(400, '9')},
                                         OverflowCase{"SmallMantissa", "0.001E312"},
                                         OverflowCase{"HugeExponent", "1E99999999999999999999"}),
                         [](const testing::TestParamInfo<OverflowCase>& info) {
                           // GoogleTest builds the test name from this, so the names must be
                           // unique and free of blanks and punctuation.
                           return info.param.name;
                         });

// The symbols are part of the case because many texts are wrong only under them: "22.5" fails with
// a decimal comma and is valid with a decimal point.
struct InvalidCase {
  const char* name;
  std::string text;
  LocaleSymbols symbols;
};

void PrintTo(const InvalidCase& param, std::ostream* out) {
  *out << param.name;
}

class InvalidRealTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidRealTest, IsRejected) {
  EXPECT_FALSE(ParseRealText(GetParam().text, GetParam().symbols).has_value());
}

// Grouping symbols are not accepted anywhere. Where the blank is the grouping symbol, even "22,5 "
// is rejected, although blanks at the ends are skipped otherwise. Hexadecimal numbers, "Infinity"
// and "nan(1)" are forms that C's strtod takes, so handing the text straight to it would let them
// through.
INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidRealTest,
    testing::Values(
        InvalidCase{"Empty", "", kComma}, InvalidCase{"OnlyBlanks", "   ", kComma},
        InvalidCase{"PointUnderDecimalComma", "22.5", kComma},
        InvalidCase{"PointAsGroupingUnderDecimalComma", "1.022,5", kComma},
        InvalidCase{"CommaUnderDecimalPoint", "22,5", kPoint},
        InvalidCase{"GroupingCommaUnderDecimalPoint", "1,022.5", kPoint},
        InvalidCase{"BlankGroupingAroundNumber", "22,5 ", kCommaBlank},
        InvalidCase{"BlankGroupingInside", "1 022,5", kCommaBlank},
        InvalidCase{"BlankInside", "22, 5", kComma}, InvalidCase{"OnlySeparator", ",", kComma},
        InvalidCase{"OnlySign", "-", kComma}, InvalidCase{"TwoSigns", "+-5", kComma},
        InvalidCase{"ExponentWithoutDigits", "5E", kComma},
        InvalidCase{"ExponentWithOnlySign", "5E+", kComma},
        InvalidCase{"ExponentWithoutMantissa", "E5", kComma},
        InvalidCase{"FractionInExponent", "5E2,5", kComma},
        InvalidCase{"TrailingLetter", "22,5a", kComma}, InvalidCase{"Hexadecimal", "0x1A", kPoint},
        InvalidCase{"SignedNan", "-Nan", kPoint}, InvalidCase{"Infinity", "Infinity", kPoint},
        InvalidCase{"NanWithPayload", "nan(1)", kPoint}, InvalidCase{"Letters", "abc", kComma}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

}  // namespace
