/*
 * Pins the exact text of four number formatters: fifteen significant digits, a correlation with
 * two fixed decimals, at most two decimals, and exactly one decimal. Each has its own case table
 * and a single parameterised test. The tables concentrate on the places where formatters differ:
 * halves that a double cannot hold exactly, carries into a new digit, the sign of zero, and the
 * switch to exponent form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/number_text.h"

namespace {

struct GeneralCase {
  const char* name;
  double value;
  char decimal;
  std::string expected;
};

class General15Test : public testing::TestWithParam<GeneralCase> {};

TEST_P(General15Test, WritesFifteenSignificantDigits) {
  EXPECT_EQ(FormatGeneral15(GetParam().value, GetParam().decimal), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Plain digits are used from 1e-5 up to below 1e15, exponent form outside. The form is chosen
// after rounding, so 999999999999999.9 becomes 1E15. Rounding goes through seventeen digits first:
// 1.000000000000145 is held slightly lower, but its seventeen digits read 1.0000000000001450, and
// that half goes up to 1.00000000000015. Rounding straight to fifteen digits would give 14 at the
// end. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, General15Test,
    testing::Values(
        GeneralCase{"CommaHalf", 12.5, ',', "12,5"}, GeneralCase{"Integer", 20.0, ',', "20"},
        GeneralCase{"Negative", -3.25, ',', "-3,25"},
        GeneralCase{"SumOfTenths", 0.1 + 0.2, ',', "0,3"}, GeneralCase{"Point", 22.5, '.', "22.5"},
        GeneralCase{"Zero", 0.0, ',', "0"}, GeneralCase{"NegativeZero", -0.0, ',', "0"},
        GeneralCase{"SmallestPlain", 1e-5, '.', "0.00001"},
        GeneralCase{"SmallPlainDigits", -1.23e-5, '.', "-0.0000123"},
        GeneralCase{"FirstExponentBelow", 1e-6, '.', "1E-6"},
        GeneralCase{"ExponentBelowWithFraction", 1.5e-6, ',', "1,5E-6"},
        GeneralCase{"LargestPlain", 1e14, '.', "100000000000000"},
        GeneralCase{"LargestPlainDigits", 123456789012345.0, '.', "123456789012345"},
        GeneralCase{"FirstExponentAbove", 1e15, '.', "1E15"},
        GeneralCase{"ExponentWithComma", 1.5e20, ',', "1,5E20"},
        GeneralCase{"RoundedToFifteen", 123456789012345678.0, ',', "1,23456789012346E17"},
        GeneralCase{"RoundsUpIntoExponentForm", 999999999999999.9, '.', "1E15"},
        GeneralCase{"RoundsUpIntoPlainForm", 9.999999999999999e-6, '.', "0.00001"},
        GeneralCase{"SeventeenThenFifteen", 1.000000000000145, '.', "1.00000000000015"},
        GeneralCase{"SeventeenThenFifteenLarger", 123.0000000000035, '.', "123.000000000004"},
        GeneralCase{"BelowHalfStaysDown", 1.0000000000000142, '.', "1.00000000000001"},
        GeneralCase{"LargestDouble", std::numeric_limits<double>::max(), '.',
                    "1.79769313486232E308"},
        GeneralCase{"SmallestDenormal", std::numeric_limits<double>::denorm_min(), '.',
                    "4.94065645841247E-324"},
        GeneralCase{"NotANumber", std::nan(""), '.', "Nan"},
        GeneralCase{"PlusInfinity", kInf, '.', "+Inf"},
        GeneralCase{"MinusInfinity", -kInf, ',', "-Inf"}),
    [](const testing::TestParamInfo<GeneralCase>& info) { return info.param.name; });

struct CorrelationCase {
  const char* name;
  double value;
  std::string expected;
};

class CorrelationTextTest : public testing::TestWithParam<CorrelationCase> {};

TEST_P(CorrelationTextTest, WritesTwoDecimalsWithAPoint) {
  EXPECT_EQ(FormatCorrelation(GetParam().value), GetParam().expected);
}

// Halves go away from zero, and a value just short of a half counts as one: 2.675 is held slightly
// lower as a double and still gives 2.68. The limit is pinned at the sixteenth digit, where 8
// rounds up and 7 does not. Rounding is not chained through three decimals, or 0.0045 would climb
// to 0.005 and then to 0.01. A small negative value keeps its sign as "-0.00", but negative zero
// does not.
INSTANTIATE_TEST_SUITE_P(
    Values, CorrelationTextTest,
    testing::Values(CorrelationCase{"One", 1.0, "1.00"}, CorrelationCase{"MinusOne", -1.0, "-1.00"},
                    CorrelationCase{"Zero", 0.0, "0.00"}, CorrelationCase{"Plain", 0.87, "0.87"},
                    CorrelationCase{"NegativeQuarter", -0.25, "-0.25"},
                    CorrelationCase{"ExactHalfUp", 0.125, "0.13"},
                    CorrelationCase{"ExactHalfNegative", -0.125, "-0.13"},
                    CorrelationCase{"ExactHalfOdd", 0.375, "0.38"},
                    CorrelationCase{"HeldBelowHalf", 0.145, "0.15"},
                    CorrelationCase{"HeldBelowHalfLarger", 2.675, "2.68"},
                    CorrelationCase{"HeldAboveHalf", 0.135, "0.14"},
                    CorrelationCase{"SixteenthDigitEight", 0.1449999999999998, "0.15"},
                    CorrelationCase{"SixteenthDigitSeven", 0.1449999999999997, "0.14"},
                    CorrelationCase{"CarryIntoUnits", 0.995, "1.00"},
                    CorrelationCase{"FirstDroppedIsLeadingDigit", 0.005, "0.01"},
                    CorrelationCase{"TinyStaysZero", 0.0045, "0.00"},
                    CorrelationCase{"SmallNegativeKeepsSign", -0.001, "-0.00"},
                    CorrelationCase{"TinyNegativeKeepsSign", -0.0001, "-0.00"},
                    CorrelationCase{"NegativeZero", -0.0, "0.00"}),
    [](const testing::TestParamInfo<CorrelationCase>& info) { return info.param.name; });

struct TwoDecimalsCase {
  const char* name;
  double value;
  char decimal;
  std::string expected;
};

class TwoDecimalsTest : public testing::TestWithParam<TwoDecimalsCase> {};

TEST_P(TwoDecimalsTest, RoundsHalvesUpAndDropsTrailingZeros) {
  EXPECT_EQ(FormatAtMostTwoDecimals(GetParam().value, GetParam().decimal), GetParam().expected);
}

// Zeros are dropped after rounding, so 3.6009 becomes 3.60 and then "3,6", and 30.999 becomes
// "31". Unlike the correlation text, a negative value that rounds to zero loses its sign. Large
// values stay in plain digits: 1e20 has no exponent here, though the fifteen-digit format would
// give it one.
INSTANTIATE_TEST_SUITE_P(
    Values, TwoDecimalsTest,
    testing::Values(TwoDecimalsCase{"MadeNorm", 30.166666666666668, '.', "30.17"},
                    TwoDecimalsCase{"MadeNormComma", 3.600925806881706, ',', "3,6"},
                    TwoDecimalsCase{"Half", 28.5, ',', "28,5"},
                    TwoDecimalsCase{"Quarter", 3.25, '.', "3.25"},
                    TwoDecimalsCase{"Whole", 31.0, '.', "31"},
                    TwoDecimalsCase{"RoundsToWhole", 30.999, '.', "31"},
                    TwoDecimalsCase{"CarryIntoNewDigit", 99.996, '.', "100"},
                    TwoDecimalsCase{"ExactHalfUp", 0.125, '.', "0.13"},
                    TwoDecimalsCase{"HeldBelowHalf", 2.675, '.', "2.68"},
                    TwoDecimalsCase{"Small", 0.005, '.', "0.01"},
                    TwoDecimalsCase{"TinyIsZero", 0.001, '.', "0"},
                    TwoDecimalsCase{"TinyNegativeIsZero", -0.001, '.', "0"},
                    TwoDecimalsCase{"Negative", -1.255, ',', "-1,26"},
                    TwoDecimalsCase{"Zero", 0.0, '.', "0"},
                    TwoDecimalsCase{"Large", 1e20, '.', "100000000000000000000"},
                    TwoDecimalsCase{"NotANumber", std::nan(""), '.', "Nan"},
                    TwoDecimalsCase{"Infinity", kInf, '.', "+Inf"}),
    [](const testing::TestParamInfo<TwoDecimalsCase>& info) { return info.param.name; });

struct OneDecimalCase {
  const char* name;
  double value;
  std::string expected;
};

class OneDecimalTest : public testing::TestWithParam<OneDecimalCase> {};

// The means of several raters: one decimal, the zero kept, halves up.
TEST_P(OneDecimalTest, KeepsOneDecimal) {
  EXPECT_EQ(FormatOneDecimal(GetParam().value, ','), GetParam().expected);
}

// The zero stays, so 3 is "3,0", and 2.96 carries into the units. The half in 2.25 tells rounding
// up from rounding to the even digit, which would give "2,2".
INSTANTIATE_TEST_SUITE_P(Values, OneDecimalTest,
                         testing::Values(OneDecimalCase{"Third", 8.0 / 3.0, "2,7"},
                                         OneDecimalCase{"Whole", 3.0, "3,0"},
                                         OneDecimalCase{"Half", 2.25, "2,3"},
                                         OneDecimalCase{"MeanSum", 31.285714285714285, "31,3"},
                                         OneDecimalCase{"CarryIntoUnits", 2.96, "3,0"},
                                         OneDecimalCase{"Zero", 0.0, "0,0"}),
                         [](const testing::TestParamInfo<OneDecimalCase>& info) {
                           return info.param.name;
                         });

}  // namespace
