/*
 * Checks how a header row is turned into the column index of the id and of the SE and FE items.
 * Single names go through AnswerNameOf; whole rows go through FindAnswerColumns, first with the
 * built-in names, then with patterns that ColumnPatternsOf makes from the options. The helpers
 * build a complete header which the tests thin out, extend or shuffle, so that an expected index
 * follows from the item number. Three outcomes are kept apart: columns found, an empty result for
 * a row without answer names or a fitting layout, and a failure with a message for a row or an
 * option that cannot be used.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/error_message.h"
#include "tables/answer_columns.h"

// How the answer columns of a survey export are recognised by their names.
namespace {

struct NameCase {
  std::string name;
  TableForm form;
  // std::nullopt when the name is no answer column in this form; the same name can be one in
  // another form, as "1" is for kSelf but not for kBoth.
  std::optional<AnswerName> answer;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. The quotes make blanks visible in names such as "  SE5 ".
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

// The cases have no name generator, so googletest numbers them, and one inserted in the middle
// renumbers those after it. Case, outer blanks and leading zeros do not matter, and one separator
// may stand before the number: "SE_1" would do, "SE__1" does not. Items end at 36, and twenty
// nines must be refused, not wrapped into range. The literal with \xC2\xA0 is split because a hex
// escape takes in every hex digit that follows, here the 1.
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

// The views point into the strings of `names`, which must outlive them and stay unchanged. That is
// why the tests call this again after adding a column.
std::vector<std::string_view> Fields(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

// "id", then SE1..SE36 and FE1..FE36 in order.
std::vector<std::string> AllNames() {
  // With "id" at index 0, SE item i stands at index i and FE item i at 36 + i: FE1 is at 37, FE36
  // at 72, and the row has 73 columns.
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
  // Moves everything up by one, so SE1 is now at 2 and FE3 at 40; the swap below counts on these
  // places.
  names.insert(names.begin(), "started at");
  std::swap(names[2], names[40]);  // SE1 and FE3 trade places
  names.emplace_back("comment");
  const auto columns = FindAnswerColumns(Fields(names), kBoth, std::nullopt);
  // ASSERT, because the lines below reach through `columns`, which must not be done when it is
  // empty.
  ASSERT_TRUE(columns.has_value());
  EXPECT_TRUE(columns->byName);
  EXPECT_EQ(columns->idColumn, 0U);  // the first column, whatever it is called
  // The 73 names plus the one in front and the comment at the end; columns that are no answers
  // count as well.
  EXPECT_EQ(columns->columnCount, 75U);
  EXPECT_EQ(columns->se[1], 40U);
  EXPECT_EQ(columns->fe[3], 2U);
  EXPECT_EQ(columns->se[2], 3U);
  EXPECT_EQ(columns->fe[36], 73U);
}

TEST(FindAnswerColumns, TakesTheIdColumnByItsName) {
  std::vector<std::string> names = AllNames();
  names.front() = "Zeit";
  // Lands at index 73, after the 73 names. The blanks around it are not in the name asked for, so
  // the match has to ignore them.
  names.emplace_back(" Teilnehmer ");
  const auto columns = FindAnswerColumns(Fields(names), kBoth, std::string("Teilnehmer"));
  ASSERT_TRUE(columns.has_value());
  EXPECT_EQ(columns->idColumn, 73U);
  EXPECT_EQ(columns->se[1], 1U);
}

// "Frage 1" is no answer name in any form, so only the layout is left to go by: id at 1, then
// exactly 36 columns, item i at index i + 1.
TEST(FindAnswerColumns, WithoutNamesTakesTheColumnsAfterTheId) {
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
  // An id name that is not in the row also gives an empty result here, not a failure. With answer
  // names in the row it is an error, as in the case NoSuchIdColumn.
  EXPECT_FALSE(FindAnswerColumns(Fields(names), kSelf, std::string("Name")).has_value());
}

struct HeaderCase {
  // Becomes the last part of the test's name, so it must be unique in its list and made of
  // letters, digits and underscores.
  std::string name;
  std::vector<std::string> header;
  TableForm form;
  // std::nullopt takes the first column as the id, whatever its name.
  std::optional<std::string> idName;
  std::string error;
};

void PrintTo(const HeaderCase& headerCase, std::ostream* out) {
  *out << headerCase.name;
}

// Works on its own copy, so the caller's header stays whole. The comparison is exact, in case and
// blanks too, and a name that is not there is passed over silently. Columns after a removed one
// move down: without FE2 the row ends at index 71.
std::vector<std::string> Without(std::vector<std::string> names,
                                 const std::vector<std::string>& left) {
  std::erase_if(names, [&left](const std::string& name) {
    return std::find(left.begin(), left.end(), name) != left.end();
  });
  return names;
}

// Appends to a copy, so the columns already there keep their numbers. The first name added to
// AllNames() is at index 73, which the messages call column 74.
std::vector<std::string> With(std::vector<std::string> names,
                              const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

// Item i is at index i. An empty prefix gives the bare numbers "1" to "36".
std::vector<std::string> OneForm(const std::string& prefix) {
  std::vector<std::string> names{"id"};
  for (int item = 1; item <= 36; ++item) {
    names.push_back(prefix + std::to_string(item));
  }
  return names;
}

class BadHeaderTest : public testing::TestWithParam<HeaderCase> {};

// These rows do name answers, so a defect in them has to be reported; the empty result is for rows
// that name none.
TEST_P(BadHeaderTest, NamesWhatIsWrong) {
  const HeaderCase& header = GetParam();
  EXPECT_FAILS_WITH(FindAnswerColumns(Fields(header.header), header.form, header.idName),
                    header.error);
}

// Messages count columns from 1: SE5 at index 5 is column 6. Three or more missing items in a row
// are joined as SE10-SE12, two are listed singly, and a run does not cross from SE to FE. When
// many names are doubled, the column numbers are dropped and the ranges remain. In IdIsAnAnswer
// the column SE1 is used up as the id, so it is missing as an answer.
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

// A header as survey tools write theirs: the id, then SE and FE answers by `se` and `fe`.
std::vector<std::string> PatternHeader(const std::string& se, const std::string& fe) {
  std::vector<std::string> names{"CASE"};
  // Pointers, as a braced list cannot hold references and would otherwise copy both strings.
  for (const std::string* text : {&se, &fe}) {
    const ColumnPattern pattern = ParseColumnPattern(*text);
    for (int item = 1; item <= 36; ++item) {
      // The spelling comes from the tested library itself. Cases that remove literal names such as
      // "SE01_07" pin it down, since Without would not find a name spelt otherwise.
      names.push_back(HeaderOf(pattern, item));
    }
  }
  return names;
}

// Goes through ColumnPatternsOf as real options do, so a pair that it refuses, such as Q{n} with
// q{n}, cannot be used here. For a table of one form only the argument of that form is used and
// the other is ignored.
ColumnPatterns Patterns(const std::optional<std::string>& se, const std::optional<std::string>& fe,
                        TableForm form = kBoth) {
  TableReading reading;
  if (form == kBoth) {
    reading.seColumns = se;
    reading.feColumns = fe;
  } else {
    reading.columns = form == kSelf ? se : fe;
  }
  return ColumnPatternsOf(reading, form);
}

TEST(FindAnswerColumns, FindsSoSciAndLimeSurveyHeadersByTheirPatterns) {
  // Only the first pair spells out its type; the element type of the list is deduced from it.
  for (const auto& [se, fe] : {std::pair<std::string, std::string>{"SE01_{n:02}", "FE01_{n:02}"},
                               {"SE[SQ{n:03}]", "FE[SQ{n:03}]"}}) {
    std::vector<std::string> names = PatternHeader(se, fe);
    // Puts both out of order, so reading the columns by position would give se[1] as 1 instead of
    // 72.
    std::swap(names[1], names[72]);  // SE1 and FE36 trade places
    const auto columns = FindAnswerColumns(Fields(names), kBoth, std::nullopt, Patterns(se, fe));
    ASSERT_TRUE(columns.has_value()) << se;
    EXPECT_TRUE(columns->byName);
    EXPECT_EQ(columns->se[1], 72U);
    EXPECT_EQ(columns->se[2], 2U);
    EXPECT_EQ(columns->fe[1], 37U);
    EXPECT_EQ(columns->fe[36], 1U);
    // No pattern, no answer names: the columns stand in order but are not named.
    EXPECT_EQ(CountAnswerNames(Fields(names), kBoth), 0U);
  }
}

// Only the assessment with a pattern is found by it; the other keeps the built-in names, and
// the built-in names of the first count for nothing (they may be another question's).
TEST(FindAnswerColumns, TakesTheBuiltInNamesForTheAssessmentWithoutAPattern) {
  std::vector<std::string> names = PatternHeader("A{n}", "FE{n}");
  // A decoy at index 73: if built-in names still counted for SE, item 1 would be named twice, here
  // and by "A1" at index 1.
  names.emplace_back("SE1");
  const auto columns =
      FindAnswerColumns(Fields(names), kBoth, std::nullopt, Patterns("A{n}", std::nullopt));
  ASSERT_TRUE(columns.has_value());
  EXPECT_EQ(columns->se[1], 1U);
  EXPECT_EQ(columns->fe[1], 37U);
  EXPECT_EQ(AnswerNameOf("SE1", kBoth, Patterns("A{n}", std::nullopt)), std::nullopt);
  EXPECT_EQ(AnswerNameOf("fe_07", kBoth, Patterns("A{n}", std::nullopt)), Fe(7));
  EXPECT_EQ(AnswerNameOf("a7", kBoth, Patterns("A{n}", std::nullopt)), Se(7));
}

TEST(FindAnswerColumns, FindsTheAnswersOfOneFormByItsPattern) {
  std::vector<std::string> names{"Eingang", "Kennung"};
  // Counts down, so item i stands at index 38 - i. Read by position, item 1 would be at 2; finding
  // it at 37 shows that the pattern was used.
  for (int item = 36; item >= 1; --item) {
    names.push_back("F" + std::to_string(item));
  }
  for (const TableForm form : {kSelf, kOther}) {
    // The same pattern may be given twice because Patterns passes on just one of them for a single
    // form.
    const auto columns = FindAnswerColumns(Fields(names), form, std::string("Kennung"),
                                           Patterns("F{n}", "F{n}", form));
    ASSERT_TRUE(columns.has_value());
    const auto& found = form == kSelf ? columns->se : columns->fe;
    EXPECT_EQ(columns->idColumn, 1U);
    EXPECT_EQ(found[36], 2U);
    EXPECT_EQ(found[1], 37U);
  }
}

struct PatternHeaderCase {
  std::string name;
  std::vector<std::string> header;
  // Already parsed, so a failure in these cases comes from the header row and not from the
  // options.
  ColumnPatterns patterns;
  std::string error;
};

void PrintTo(const PatternHeaderCase& headerCase, std::ostream* out) {
  *out << headerCase.name;
}

class BadPatternHeaderTest : public testing::TestWithParam<PatternHeaderCase> {};

TEST_P(BadPatternHeaderTest, NamesTheColumnsAsThePatternSpellsThem) {
  const PatternHeaderCase& header = GetParam();
  EXPECT_FAILS_WITH(FindAnswerColumns(Fields(header.header), kBoth, std::nullopt, header.patterns),
                    header.error);
}

// Shared by several cases; Without and With change copies, so one case cannot alter the header of
// another.
const std::vector<std::string> kSoSci = PatternHeader("SE01_{n:02}", "FE01_{n:02}");
const std::vector<std::string> kLime = PatternHeader("SE[SQ{n:03}]", "FE[SQ{n:03}]");

// If no column fits a pattern, the message names the option and its first and last header instead
// of listing 36 missing items. An assessment without a pattern is still reported by its built-in
// names, as FE1-FE36. Matching ignores case and outer blanks, so "se01_05 " at index 73 doubles
// column 6.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadPatternHeaderTest,
    testing::Values(
        PatternHeaderCase{"TwoMissing", Without(kSoSci, {"SE01_07", "SE01_08"}),
                          Patterns("SE01_{n:02}", "FE01_{n:02}"),
                          "answer columns missing from the header row: SE01_07, SE01_08"},
        PatternHeaderCase{"RunsAsRanges",
                          Without(kLime, {"SE[SQ010]", "SE[SQ011]", "SE[SQ012]", "FE[SQ036]"}),
                          Patterns("SE[SQ{n:03}]", "FE[SQ{n:03}]"),
                          "answer columns missing from the header row: SE[SQ010]-SE[SQ012], "
                          "FE[SQ036]"},
        // Two-digit numbers fit either way; the others are spelt as the pattern asks.
        PatternHeaderCase{"LeadingZerosMissing", PatternHeader("A{n}", "B{n}"),
                          Patterns("A{n:02}", "B{n}"),
                          "answer columns missing from the header row: A01-A09"},
        PatternHeaderCase{"NoFit", PatternHeader("A{n}", "B{n}"), Patterns("A{n:03}", "B{n}"),
                          "no column of the header row fits --se-columns \"A{n:03}\" (A001 .. "
                          "A036)"},
        PatternHeaderCase{"OtherAssessmentWithoutFit", kSoSci, Patterns("SE01_{n:02}", "X{n}"),
                          "no column of the header row fits --fe-columns \"X{n}\" (X1 .. X36)"},
        PatternHeaderCase{"BuiltInNamesMissing", kSoSci, Patterns("SE01_{n:02}", std::nullopt),
                          "answer columns missing from the header row: FE1-FE36"},
        PatternHeaderCase{"Doubled", With(kSoSci, {"se01_05 "}),
                          Patterns("SE01_{n:02}", "FE01_{n:02}"),
                          "answer columns named more than once: SE01_05 (columns 6 and 74)"},
        PatternHeaderCase{"MissingAndDoubled", With(Without(kSoSci, {"FE01_02"}), {"FE01_01"}),
                          Patterns("SE01_{n:02}", "FE01_{n:02}"),
                          "answer columns missing from the header row: FE01_02; answer columns "
                          "named more than once: FE01_01 (columns 38 and 73)"},
        PatternHeaderCase{"FirstColumnFits", Without(kSoSci, {"CASE"}),
                          Patterns("SE01_{n:02}", "FE01_{n:02}"),
                          "the first column, \"SE01_01\", is an answer column; name the id "
                          "column with --id NAME"}),
    [](const testing::TestParamInfo<PatternHeaderCase>& info) { return info.param.name; });

// Holds options without a header row: these mistakes must be found before any table is looked at.
struct PatternOptionsCase {
  std::string name;
  TableReading reading;
  TableForm form;
  std::string error;
};

void PrintTo(const PatternOptionsCase& options, std::ostream* out) {
  *out << options.name;
}

class BadPatternOptionsTest : public testing::TestWithParam<PatternOptionsCase> {};

TEST_P(BadPatternOptionsTest, NamesTheOption) {
  EXPECT_FAILS_WITH(ColumnPatternsOf(GetParam().reading, GetParam().form), GetParam().error);
}

// The three texts share a type and are told apart by position only; `columns` is the option for
// tables of one form.
TableReading Reading(std::optional<std::string> se, std::optional<std::string> fe,
                     std::optional<std::string> columns = std::nullopt) {
  TableReading reading;
  reading.seColumns = std::move(se);
  reading.feColumns = std::move(fe);
  reading.columns = std::move(columns);
  return reading;
}

// Two patterns clash when some header fits both, ignoring case, even for different items: A{n}
// gives "A11" for item 11 and A1{n} gives it for item 1. The message has to name the option at
// fault, so BadPlaceholder pairs a good SE pattern with a bad FE one.
INSTANTIATE_TEST_SUITE_P(
    Options, BadPatternOptionsTest,
    testing::Values(
        PatternOptionsCase{"NoPlaceholder", Reading("SE01_", std::nullopt), kBoth,
                           "--se-columns \"SE01_\": no {n} for the item number (as in "
                           "SE01_{n:02}, SE[SQ{n:03}] or A{n})"},
        PatternOptionsCase{"BadPlaceholder", Reading("A{n}", "B{n:3}"), kBoth,
                           "--fe-columns \"B{n:3}\": \"{n:3}\" is no placeholder: write {n}, "
                           "{n:02} or {n:03}"},
        PatternOptionsCase{"OneFormBadPattern", Reading(std::nullopt, std::nullopt, "{x}"), kOther,
                           "--columns \"{x}\": \"{x}\" is no placeholder: write {n}, {n:02} or "
                           "{n:03}"},
        PatternOptionsCase{"SamePattern", Reading("Q{n}", "q{n}"), kBoth,
                           "--se-columns \"Q{n}\" and --fe-columns \"q{n}\" both fit the header "
                           "\"Q1\""},
        PatternOptionsCase{"OverlappingPatterns", Reading("A{n}", "A1{n}"), kBoth,
                           "--se-columns \"A{n}\" and --fe-columns \"A1{n}\" both fit the header "
                           "\"A11\""}),
    [](const testing::TestParamInfo<PatternOptionsCase>& info) { return info.param.name; });

}  // namespace
