/*
 * Checks how header names are turned into answer columns, first for a single name through
 * AnswerNameOf, then for a whole header row through FindAnswerColumns. The table form decides
 * which names count: SE and FE with a number when both assessments share a table, also bare or
 * "item" numbers when a table holds one. FindAnswerColumns has three outcomes: the columns found,
 * by name or by position; an empty result when the header fits neither; and an error naming what
 * is wrong. Column indexes in the result count from 0, those in the messages from 1.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/answer_columns.h"
#include "support/error_message.h"

// How the answer columns of a survey export are recognised by their names.
namespace {

// One header name, the form it is read under, and the answer it stands for, or nothing when it is
// no answer column.
struct NameCase {
  std::string name;
  TableForm form;
  std::optional<AnswerName> answer;
};

// Quotes make outer blanks and the empty name visible in the test output.
void PrintTo(const NameCase& nameCase, std::ostream* out) {
  *out << '"' << nameCase.name << '"';
}

class AnswerNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(AnswerNameTest, ReadsTheNameAsTheFormHasIt) {
  EXPECT_EQ(AnswerNameOf(GetParam().name, GetParam().form), GetParam().answer);
}

constexpr TableForm kBoth = TableForm::BothAssessments;
constexpr TableForm kSelf = TableForm::SelfAssessments;
constexpr TableForm kOther = TableForm::ExternalAssessments;
constexpr AnswerName Se(int item) {
  return {Assessment::SE, item};
}
constexpr AnswerName Fe(int item) {
  return {Assessment::FE, item};
}

// Case, outer blanks and leading zeros don't matter, and one separator may stand between letters
// and number; two, or a no-break space, make the name unknown. The number must lie in 1..36, and
// one with twenty nines must be refused rather than wrap around. The literal with the no-break
// space is split because the hex escape would otherwise take the digit 1 as part of itself. No
// name generator is given, as these names contain characters that test names can't have.
INSTANTIATE_TEST_SUITE_P(
    Names, AnswerNameTest,
    testing::Values(
        // One table with both assessments: SE or FE, then the number.
        NameCase{"SE1", kBoth, Se(1)}, NameCase{"FE36", kBoth, Fe(36)},
        NameCase{"se_01", kBoth, Se(1)}, NameCase{"FE.36", kBoth, Fe(36)},
        NameCase{"SE 7", kBoth, Se(7)}, NameCase{"Se07", kBoth, Se(7)},
        NameCase{"fE-0012", kBoth, Fe(12)}, NameCase{"  SE5 ", kBoth, Se(5)},
        NameCase{"\tFE9", kBoth, Fe(9)}, NameCase{"SE0000000000000000000036", kBoth, Se(36)},
        NameCase{"SE37", kBoth, std::nullopt}, NameCase{"SE0", kBoth, std::nullopt},
        NameCase{"SE99999999999999999999", kBoth, std::nullopt},
        NameCase{"SE__1", kBoth, std::nullopt}, NameCase{"SE_ 1", kBoth, std::nullopt},
        NameCase{"SE1a", kBoth, std::nullopt}, NameCase{"SE+1", kBoth, std::nullopt},
        NameCase{"SE", kBoth, std::nullopt}, NameCase{"SE_", kBoth, std::nullopt},
        NameCase{"S E1", kBoth, std::nullopt}, NameCase{"1", kBoth, std::nullopt},
        NameCase{"item1", kBoth, std::nullopt}, NameCase{"SE1.5", kBoth, std::nullopt},
        NameCase{"SE\xC2\xA0"
                 "1",
                 kBoth, std::nullopt},
        NameCase{"ISE1", kBoth, std::nullopt}, NameCase{"", kBoth, std::nullopt},
        // One assessment per table: the number alone, item and the number, or its own letters.
        NameCase{"1", kSelf, Se(1)}, NameCase{"036", kSelf, Se(36)},
        NameCase{"item1", kSelf, Se(1)}, NameCase{"Item_07", kSelf, Se(7)},
        NameCase{"ITEM 36", kSelf, Se(36)}, NameCase{"SE5", kSelf, Se(5)},
        NameCase{"FE5", kSelf, std::nullopt}, NameCase{"FE5", kOther, Fe(5)},
        NameCase{"12", kOther, Fe(12)}, NameCase{"item.3", kOther, Fe(3)},
        NameCase{"SE5", kOther, std::nullopt}, NameCase{"_1", kSelf, std::nullopt},
        NameCase{"37", kSelf, std::nullopt}, NameCase{"items1", kSelf, std::nullopt},
        NameCase{"0", kOther, std::nullopt}));

// The views point into the strings of names, so that vector must outlive the result and stay
// unchanged while it is used.
std::vector<std::string_view> Fields(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

// "id", then SE1..SE36 and FE1..FE36 in order.
std::vector<std::string> AllNames() {
  // With "id" at index 0, SE item n stands at index n and FE item n at 36 + n, 73 names in all.
  // The expected indexes and column numbers below follow from this.
  std::vector<std::string> names{"id"};
  for (const char* sheet : {"SE", "FE"}) {
    for (int item = 1; item <= 36; ++item) {
      names.push_back(sheet + std::to_string(item));
    }
  }
  return names;
}

TEST(FindAnswerColumns, FindsNamedColumnsWhereverTheyStand) {
  std::vector<std::string> names = AllNames();
  // Moves the other names up by one, so SE1 stands at 2 and FE3 at 36 + 3 + 1 = 40 before the
  // swap.
  names.insert(names.begin(), "started at");
  std::swap(names[2], names[40]);  // SE1 and FE3 trade places
  names.emplace_back("comment");
  const auto columns = FindAnswerColumns(Fields(names), kBoth, std::nullopt);
  ASSERT_TRUE(columns.has_value());
  EXPECT_TRUE(columns->byName);
  EXPECT_EQ(columns->idColumn, 0U);  // the first column, whatever it is called
  // 73 names, one inserted in front and one appended.
  EXPECT_EQ(columns->columnCount, 75U);
  EXPECT_EQ(columns->se[1], 40U);
  EXPECT_EQ(columns->fe[3], 2U);
  EXPECT_EQ(columns->se[2], 3U);
  EXPECT_EQ(columns->fe[36], 73U);
}

TEST(FindAnswerColumns, TakesTheIdColumnByItsName) {
  std::vector<std::string> names = AllNames();
  names.front() = "Zeit";
  // Appended at index 73. The blanks around it must not keep it from matching the id name asked
  // for.
  names.emplace_back(" Teilnehmer ");
  const auto columns = FindAnswerColumns(Fields(names), kBoth, std::string("Teilnehmer"));
  ASSERT_TRUE(columns.has_value());
  EXPECT_EQ(columns->idColumn, 73U);
  EXPECT_EQ(columns->se[1], 1U);
}

TEST(FindAnswerColumns, WithoutNamesTakesTheColumnsAfterTheId) {
  // The id is the second column, so the 36 answers take indexes 2 to 37. "Frage 1" is no answer
  // name, which leaves only the position to go by.
  std::vector<std::string> names{"Zeit", "Nummer"};
  for (int column = 1; column <= 36; ++column) {
    names.push_back("Frage " + std::to_string(column));
  }
  const auto columns = FindAnswerColumns(Fields(names), kSelf, std::string("Nummer"));
  ASSERT_TRUE(columns.has_value());
  EXPECT_FALSE(columns->byName);
  EXPECT_EQ(columns->idColumn, 1U);
  EXPECT_EQ(columns->se[1], 2U);
  EXPECT_EQ(columns->se[36], 37U);
  // The answers must end the row: one column more is no positional header.
  names.emplace_back("Kommentar");
  EXPECT_FALSE(FindAnswerColumns(Fields(names), kSelf, std::string("Nummer")).has_value());
  // An unknown id name gives an empty result here, because this header has no answer names. With
  // named answers the same mistake is an error, as the NoSuchIdColumn case expects.
  EXPECT_FALSE(FindAnswerColumns(Fields(names), kSelf, std::string("Name")).has_value());
}

// A header row that must be refused, with the full message expected. Without an idName the first
// column is taken as the id.
struct HeaderCase {
  std::string name;
  std::vector<std::string> header;
  TableForm form;
  std::optional<std::string> idName;
  std::string error;
};

void PrintTo(const HeaderCase& headerCase, std::ostream* out) {
  *out << headerCase.name;
}

std::vector<std::string> Without(std::vector<std::string> names,
                                 const std::vector<std::string>& left) {
  // Compares exact spelling, so the names to leave out must be written as the header has them.
  std::erase_if(names, [&left](const std::string& name) {
    return std::find(left.begin(), left.end(), name) != left.end();
  });
  return names;
}

std::vector<std::string> With(std::vector<std::string> names,
                              const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

// An empty prefix gives bare numbers, the shortest header for a table with one assessment.
std::vector<std::string> OneForm(const std::string& prefix) {
  std::vector<std::string> names{"id"};
  for (int item = 1; item <= 36; ++item) {
    names.push_back(prefix + std::to_string(item));
  }
  return names;
}

class BadHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(BadHeaderTest, NamesWhatIsWrong) {
  const HeaderCase& header = GetParam();
  EXPECT_FAILS_WITH(FindAnswerColumns(Fields(header.header), header.form, header.idName),
                    header.error);
}

// Three or more missing items in a row are joined as SE10-SE12, while two stay single, as SE20,
// SE21. A repeated name is listed with its columns: SE5 at index 5 is column 6, and the appended
// se_05 is column 74 after the 73 names. In MissingAndTwice the row is one shorter, so the added
// FE1 is column 73. When many names repeat, ranges are given without columns. A column chosen as
// the id no longer counts as an answer, so asking for SE1 as the id reports SE1 as missing.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadHeaderTest,
    testing::Values(
        HeaderCase{"OneMissing", Without(AllNames(), {"SE17"}), kBoth, std::nullopt,
                   "answer columns missing from the header row: SE17"},
        HeaderCase{"RunsAsRanges",
                   Without(AllNames(), {"SE3", "SE10", "SE11", "SE12", "SE20", "SE21", "FE36"}),
                   kBoth, std::nullopt,
                   "answer columns missing from the header row: SE3, SE10-SE12, SE20, "
                   "SE21, FE36"},
        HeaderCase{"AllOfFe", OneForm("SE"), kBoth, std::nullopt,
                   "answer columns missing from the header row: FE1-FE36"},
        HeaderCase{"OneTwice", With(AllNames(), {"se_05"}), kBoth, std::nullopt,
                   "answer columns named more than once: SE5 (columns 6 and 74)"},
        HeaderCase{"ThreeTimes", With(AllNames(), {"FE1", "fe01"}), kBoth, std::nullopt,
                   "answer columns named more than once: FE1 (columns 38, 74 and 75)"},
        HeaderCase{"ManyTwice", With(AllNames(), Without(AllNames(), {"id"})), kBoth, std::nullopt,
                   "answer columns named more than once: SE1-SE36, FE1-FE36"},
        HeaderCase{"MissingAndTwice", With(Without(AllNames(), {"FE2"}), {"FE1"}), kBoth,
                   std::nullopt,
                   "answer columns missing from the header row: FE2; answer columns named "
                   "more than once: FE1 (columns 38 and 73)"},
        HeaderCase{"SelfFormMissing", Without(OneForm("item"), {"item36"}), kSelf, std::nullopt,
                   "answer columns missing from the header row: SE36"},
        HeaderCase{"OtherFormBareAndItem", With(OneForm(""), {"Item 4"}), kOther, std::nullopt,
                   "answer columns named more than once: FE4 (columns 5 and 38)"},
        HeaderCase{"NoSuchIdColumn", AllNames(), kBoth, std::string("Nummer"),
                   "no column of the header row is named \"Nummer\""},
        HeaderCase{"IdColumnTwice", With(AllNames(), {"id"}), kBoth, std::string("id"),
                   "two columns are named \"id\""},
        HeaderCase{"IdIsAnAnswer", AllNames(), kBoth, std::string("SE1"),
                   "answer columns missing from the header row: SE1"},
        HeaderCase{"FirstColumnIsAnAnswer", Without(AllNames(), {"id"}), kBoth, std::nullopt,
                   "the first column, \"SE1\", is an answer column; name the id column "
                   "with --id NAME"}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

}  // namespace
