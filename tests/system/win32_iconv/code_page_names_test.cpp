#include "code_page_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

// iconv's names of character sets, as ReadStat takes them from SPSS files or is given them,
// stand for Windows' code pages.
namespace {

struct NameCase {
  std::string name;
  std::optional<unsigned> codePage;
};

void PrintTo(const NameCase& name, std::ostream* out) {
  *out << '"' << name.name << '"';
}

class CodePageNamesTest : public testing::TestWithParam<NameCase> {};

TEST_P(CodePageNamesTest, GivesTheCodePageOfTheName) {
  EXPECT_EQ(CodePageOfName(GetParam().name), GetParam().codePage);
}

INSTANTIATE_TEST_SUITE_P(
    Known, CodePageNamesTest,
    testing::Values(
        NameCase{"UTF-8", 65001}, NameCase{"utf-8", 65001}, NameCase{"UTF8", 65001},
        NameCase{"US-ASCII", 20127}, NameCase{"ascii", 20127}, NameCase{"ANSI_X3.4-1968", 20127},
        NameCase{"WINDOWS-1252", 1252}, NameCase{"windows-1252", 1252}, NameCase{"CP1252", 1252},
        NameCase{"cp1252", 1252}, NameCase{"WINDOWS-1250", 1250}, NameCase{"Windows-1258", 1258},
        NameCase{"CP1251", 1251}, NameCase{"ISO-8859-1", 28591}, NameCase{"iso-8859-2", 28592},
        NameCase{"ISO8859-9", 28599}, NameCase{"ISO_8859-13", 28603},
        NameCase{"ISO-8859-15", 28605}, NameCase{"LATIN1", 28591}, NameCase{"CP437", 437},
        NameCase{"CP850", 850}, NameCase{"IBM850", 850}, NameCase{"cp858", 858},
        NameCase{"CP866", 866}, NameCase{"WINDOWS-874", 874}, NameCase{"KOI8-R", 20866}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::to_string(info.index); });

// Names of other character sets, of code pages with more than a byte per character, and names
// that only begin or end like a known one.
INSTANTIATE_TEST_SUITE_P(
    Unknown, CodePageNamesTest,
    testing::Values(NameCase{"", std::nullopt}, NameCase{"UTF-16", std::nullopt},
                    NameCase{"UTF-8X", std::nullopt}, NameCase{"XUTF-8", std::nullopt},
                    NameCase{"WINDOWS-1259", std::nullopt}, NameCase{"WINDOWS-", std::nullopt},
                    NameCase{"CP", std::nullopt}, NameCase{"CP1252X", std::nullopt},
                    NameCase{"CP-1252", std::nullopt}, NameCase{"CP+1252", std::nullopt},
                    NameCase{"CP932", std::nullopt}, NameCase{"CP65001", std::nullopt},
                    NameCase{"ISO-8859-0", std::nullopt}, NameCase{"ISO-8859-10", std::nullopt},
                    NameCase{"ISO-8859-16", std::nullopt}, NameCase{"ISO-8859-1 ", std::nullopt},
                    NameCase{"EBCDIC-US", std::nullopt}, NameCase{"SHIFT_JIS", std::nullopt}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::to_string(info.index); });

}  // namespace
