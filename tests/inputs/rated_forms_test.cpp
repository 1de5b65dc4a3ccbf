#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/argument_list.h"
#include "inputs/rated_forms.h"
#include "support/temp_folder.h"

// Self-assessments joined with several raters each: the same persons whether the raters are read
// along with the self-assessments (both tables sorted by id) or held in memory (any other order).
namespace {

struct FormRow {
  std::string id;
  int answer;               // every item answered so; 0 leaves item 5 empty
  std::string perspective;  // of a rater
};

std::string Form(const std::string& prefix, const std::vector<FormRow>& rows, bool rated) {
  std::string text = rated ? "id,Sicht" : "id";
  for (int item = 1; item <= 36; ++item) {
    text += "," + prefix + std::to_string(item);
  }
  text += "\n";
  for (const FormRow& row : rows) {
    text += row.id + (rated ? "," + row.perspective : "");
    for (int item = 1; item <= 36; ++item) {
      text += "," + (row.answer == 0 && item == 5 ? "" : std::to_string(std::max(row.answer, 1)));
    }
    text += "\n";
  }
  return text;
}

// What a person of the forms comes to: the perspectives and answers of the counted ratings in
// the order read, how many could not be read, why the person cannot be scored.
struct Read {
  std::string id;
  std::string ratings;
  std::size_t unread = 0;
  std::string error;

  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << read.id << " {" << read.ratings << "} " << read.unread << " [" << read.error << "]";
}

struct Order {
  const char* name;
  std::vector<FormRow> self;
  std::vector<FormRow> others;
  bool streaming;
  std::vector<Read> expected;
};

void PrintTo(const Order& order, std::ostream* out) {
  *out << order.name;
}

// The same group in several orders: A with three raters (one unreadable, one perspective spelt
// otherwise), B without a rater, C with one, D and E among the raters only.
const std::vector<FormRow> kSelf = {{"A", 1, ""}, {"B", 2, ""}, {"C", 3, ""}};
const std::vector<FormRow> kOthers = {{"A", 2, "Kolleg/in"},      {"A", 0, "Kolleg/in"},
                                      {"A", 3, " kolleg/IN "},    {"C", 4, "Vorgesetzte/r"},
                                      {"D", 1, "Mitarbeiter/in"}, {"E", 1, "Kolleg/in"}};

std::vector<FormRow> Reversed(std::vector<FormRow> rows) {
  std::reverse(rows.begin(), rows.end());
  return rows;
}

const Read kA = {"A", "Kolleg/in 2, Kolleg/in 3", 1, ""};
const Read kB = {"B", "", 0, "\"B\" has no external assessment"};
const Read kC = {"C", "Vorgesetzte/r 4", 0, ""};
const Read kD = {"D", "", 0, "\"D\" has no self-assessment"};
const Read kE = {"E", "", 0, "\"E\" has no self-assessment"};

class RatedFormsOrderTest : public TempFolderTest, public testing::WithParamInterface<Order> {};

TEST_P(RatedFormsOrderTest, ReadsTheSamePersons) {
  const Order& order = GetParam();
  RatedForms forms(folder.Write("self.csv", Form("SE", order.self, false)),
                   folder.Write("other.csv", Form("FE", order.others, true)), std::nullopt, "Sicht",
                   {});
  EXPECT_EQ(forms.Streaming(), order.streaming);
  std::vector<Read> persons;
  RatedPerson person;
  while (forms.Next(person)) {
    Read& read = persons.emplace_back();
    read.id = person.source;
    for (const Rating& rating : person.ratings) {
      read.ratings += (read.ratings.empty() ? "" : ", ") +
                      forms.Perspectives()[static_cast<std::size_t>(rating.perspective)] + " " +
                      std::to_string(rating.values[1]);
    }
    read.unread = person.unread.size();
    read.error = person.error;
  }
  EXPECT_EQ(persons, order.expected);
  EXPECT_EQ(forms.Perspectives(),
            (std::vector<std::string>{"Kolleg/in", "Vorgesetzte/r", "Mitarbeiter/in"}));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RatedFormsOrderTest,
    testing::Values(Order{"BothSorted", kSelf, kOthers, true, {kA, kB, kC, kD, kE}},
                    Order{"OthersNotSorted",
                          kSelf,
                          {kOthers[0], kOthers[1], kOthers[2], kOthers[3], kOthers[5], kOthers[4]},
                          false,
                          {kA, kB, kC, kE, kD}},
                    Order{"SelfNotSorted", Reversed(kSelf), kOthers, false, {kC, kB, kA, kD, kE}},
                    // a person named twice is said at their first row, so their rows are held
                    Order{
                        "SelfRepeated",
                        {kSelf[0], kSelf[1], kSelf[2], kSelf[2]},
                        kOthers,
                        false,
                        {kA,
                         kB,
                         {"C", "Vorgesetzte/r 4", 0, "\"C\" appears twice in the self-assessments"},
                         kD,
                         kE}}),
    [](const testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });

// Ids typed on one system and exported by another: "\u00c4" composed and decomposed (A and a
// combining diaeresis) are one person, read along or held, and a person is named as first seen.
using RatedFormsTest = TempFolderTest;

TEST_F(RatedFormsTest, JoinsAnIdComposedWithItsDecomposedForm) {
  const std::vector<FormRow> others = {{"C", 4, "Vorgesetzte/r"},     {"D", 1, "Mitarbeiter/in"},
                                       {"A\u0308", 2, "Kolleg/in"},   {"\u00c4", 0, "Kolleg/in"},
                                       {"A\u0308", 3, " kolleg/IN "}, {"E\u0301", 1, "Kolleg/in"}};
  const Read umlaut = {"\u00c4", "Kolleg/in 2, Kolleg/in 3", 1, ""};
  const Read onlyRated = {"E\u0301", "", 0, "\"E\u0301\" has no self-assessment"};
  // Sorted by the ids as they are compared, the raters are read along.
  for (const auto& [self, streaming] :
       {std::pair{std::vector<FormRow>{{"B", 2, ""}, {"C", 3, ""}, {"\u00c4", 1, ""}}, true},
        std::pair{std::vector<FormRow>{{"\u00c4", 1, ""}, {"B", 2, ""}, {"C", 3, ""}}, false}}) {
    RatedForms forms(folder.Write("self.csv", Form("SE", self, false)),
                     folder.Write("other.csv", Form("FE", others, true)), std::nullopt, "Sicht",
                     {});
    EXPECT_EQ(forms.Streaming(), streaming);
    std::vector<Read> persons;
    RatedPerson person;
    while (forms.Next(person)) {
      Read& read = persons.emplace_back();
      read.id = person.source;
      for (const Rating& rating : person.ratings) {
        read.ratings += (read.ratings.empty() ? "" : ", ") +
                        forms.Perspectives()[static_cast<std::size_t>(rating.perspective)] + " " +
                        std::to_string(rating.values[1]);
      }
      read.unread = person.unread.size();
      read.error = person.error;
    }
    const std::vector<Read> expected =
        streaming ? std::vector<Read>{kB, {"C", "Vorgesetzte/r 4", 0, ""}, umlaut, kD, onlyRated}
                  : std::vector<Read>{umlaut, kB, {"C", "Vorgesetzte/r 4", 0, ""}, kD, onlyRated};
    EXPECT_EQ(persons, expected) << (streaming ? "read along" : "held");
  }
}

// How a programme names its perspectives, read alike whether the raters are read along (both
// sorted) or held: its order first, a spelling counted as its perspective, the pool last; an
// unreadable rating keeps its fault, item and perspective for the report.
class RatedFormsNamingTest : public TempFolderTest, public testing::WithParamInterface<bool> {};

TEST_P(RatedFormsNamingTest, OrdersSpellingsAndPools) {
  std::vector<FormRow> others = {{"A", 2, "Kolleg/in"},
                                 {"A", 0, "Kolleg/in"},
                                 {"A", 3, " chefin "},
                                 {"C", 4, "Vorgesetzte/r"},
                                 {"D", 1, "Mitarbeiter/in"}};
  if (!GetParam()) {
    others = Reversed(others);
  }
  const PerspectiveNaming naming{.order = {"Mitarbeiter/in", "Kolleg/in"},
                                 .aliases = {{"Chefin", "Vorgesetzte/r"}},
                                 .pool = "Weitere",
                                 .minimums = {{"CHEFIN", 1}}};
  RatedForms forms(folder.Write("self.csv", Form("SE", kSelf, false)),
                   folder.Write("other.csv", Form("FE", others, true)), std::nullopt, "Sicht", {},
                   naming);
  EXPECT_EQ(forms.Streaming(), GetParam());
  EXPECT_EQ(forms.Perspectives(),
            (std::vector<std::string>{"Mitarbeiter/in", "Kolleg/in", "Vorgesetzte/r", "Weitere"}));
  RatedPerson person;
  ASSERT_TRUE(forms.Next(person));
  ASSERT_EQ(person.source, "A");
  std::vector<int> perspectives;
  for (const Rating& rating : person.ratings) {
    perspectives.push_back(rating.perspective);
  }
  std::sort(perspectives.begin(), perspectives.end());
  EXPECT_EQ(perspectives, (std::vector<int>{1, 2}));
  ASSERT_EQ(person.unread.size(), 1U);
  EXPECT_EQ(person.unread[0].fault, RatingFault::Unanswered);
  EXPECT_EQ(person.unread[0].item, 5);
  EXPECT_EQ(person.unread[0].perspective, 1);
  EXPECT_EQ(person.unread[0].perspectiveName, "Kolleg/in");
}

// A name the table has not stops before any person is read, and says which it has.
TEST_P(RatedFormsNamingTest, RefusesANameNoRowHas) {
  std::vector<FormRow> others = {{"A", 2, "Kolleg/in"}, {"C", 4, "Vorgesetzte/r"}};
  if (!GetParam()) {
    others = Reversed(others);
  }
  const std::string self = folder.Write("self.csv", Form("SE", kSelf, false));
  const std::string other = folder.Write("other.csv", Form("FE", others, true));
  const std::string table =
      GetParam() ? "\"Kolleg/in\", \"Vorgesetzte/r\"" : "\"Vorgesetzte/r\", \"Kolleg/in\"";
  PerspectiveNaming minimum;
  minimum.minimums = {{"Vorgesetze/r", 1}};
  PerspectiveNaming order;
  order.order = {"Kolleg/in", "Mitarbeiter/in"};
  PerspectiveNaming alias;
  alias.aliases = {{"Kollege", "Kolleg/in"}};
  PerspectiveNaming pool;
  pool.pool = "kolleg/in";
  for (const auto& [naming, message] : std::vector<std::pair<PerspectiveNaming, std::string>>{
           {minimum, "--min-raters names \"Vorgesetze/r\", a perspective no row has"},
           {order, "--perspective-order names \"Mitarbeiter/in\", a perspective no row has"},
           {alias, "--perspective-alias names \"Kollege\", a spelling no row has"},
           {pool,
            "--pool-small names \"kolleg/in\", a perspective some rows have; the pool needs a "
            "name of its own"}}) {
    try {
      RatedForms forms(self, other, std::nullopt, "Sicht", {}, naming);
      ADD_FAILURE() << "accepted: " << message;
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()),
                message + "; the perspectives of " + other + " are " + table);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readings, RatedFormsNamingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Streaming" : "Held");
                         });

}  // namespace
