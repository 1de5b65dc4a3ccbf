/*
 * Checks how a text becomes a signed 32-bit integer, or nullopt when any part of it does not fit.
 * The accepted form is blanks or tabs, then at most one sign, then at most one base prefix, then
 * at least one digit, with nothing after the digits.
 */
#include "files/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct IntegerCase {
  const char* name;
  std::string text;
  std::optional<std::int32_t> value;
};

void PrintTo(const IntegerCase& param, std::ostream* out) {
  *out << param.name;
}

class IntegerTextTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, ReadsOrRejects) {
  EXPECT_EQ(ParseIntegerText(GetParam().text), GetParam().value);
}

// An empty optional, so a rejected text cannot be confused with a number such as 0.
constexpr std::optional<std::int32_t> kInvalid;

// The prefixes $, x and 0x mean base 16, % base 2 and & base 8, so &17 is 8 + 7 = 15. Without a
// sign such a number may fill all 32 bits and is taken as a bit pattern: $FFFFFFFF is -1. With a
// sign it must lie in the signed range: -$80000000 just fits, while +$80000000 is 2147483648 and
// is rejected. Decimal numbers never wrap, so 2147483648 is rejected too.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerTextTest,
    testing::Values(
        IntegerCase{"Decimal", "3", 3}, IntegerCase{"LeadingZeros", "0004", 4},
        IntegerCase{"LeadingBlanksAndTabs", " \t 2", 2}, IntegerCase{"PlusSign", "+1", 1},
        IntegerCase{"MinusSign", "-7", -7}, IntegerCase{"Largest", "2147483647", 2147483647},
        IntegerCase{"Smallest", "-2147483648", INT32_MIN},
        IntegerCase{"DollarHexadecimal", "$A", 10}, IntegerCase{"ZeroXHexadecimal", "0x1f", 31},
        IntegerCase{"ZeroCapitalXHexadecimal", "0X1F", 31}, IntegerCase{"XHexadecimal", "x4", 4},
        IntegerCase{"CapitalXHexadecimal", "Xb", 11}, IntegerCase{"SignedHexadecimal", "-$10", -16},
        IntegerCase{"Binary", "%100", 4}, IntegerCase{"Octal", "&17", 15},
        IntegerCase{"HexadecimalBitPattern", "$FFFFFFFF", -1},
        IntegerCase{"HexadecimalSmallest", "$80000000", INT32_MIN},
        IntegerCase{"BinaryBitPattern", "%" + std::string(32, '1'), -1},
        IntegerCase{"SignedHexadecimalSmallest", "-$80000000", INT32_MIN},
        IntegerCase{"Empty", "", kInvalid}, IntegerCase{"OnlyBlanks", "  ", kInvalid},
        IntegerCase{"TrailingBlank", "2 ", kInvalid},
        IntegerCase{"TrailingCarriageReturn", "2\r", kInvalid},
        IntegerCase{"Letters", "abc", kInvalid}, IntegerCase{"Fraction", "2.0", kInvalid},
        IntegerCase{"TwoSigns", "--2", kInvalid}, IntegerCase{"OnlySign", "-", kInvalid},
        IntegerCase{"OnlyPrefix", "$", kInvalid}, IntegerCase{"OnlyZeroXPrefix", "0x", kInvalid},
        IntegerCase{"SignAfterPrefix", "$-1", kInvalid},
        IntegerCase{"BlankAfterSign", "- 2", kInvalid},
        IntegerCase{"HexadecimalDigitInDecimal", "1A", kInvalid},
        IntegerCase{"DigitTwoInBinary", "%12", kInvalid},
        IntegerCase{"DigitEightInOctal", "&8", kInvalid},
        IntegerCase{"DecimalBeyondRange", "2147483648", kInvalid},
        IntegerCase{"NegativeBeyondRange", "-2147483649", kInvalid},
        IntegerCase{"HexadecimalBeyond32Bits", "$100000000", kInvalid},
        IntegerCase{"SignedHexadecimalBeyondRange", "+$80000000", kInvalid},
        IntegerCase{"ManyDigits", std::string(30, '1'), kInvalid}),
    [](const testing::TestParamInfo<IntegerCase>& info) { return info.param.name; });

}  // namespace
