/*
 * Builds small CSV tables as text, writes them into a temporary folder and checks what JoinedForms
 * makes of the two paths. Form and Names produce the text, and JoinAll drains Next into plain
 * Joined rows. Whole lists of rows are compared, so the order of the persons counts as much as
 * their answers and error texts. Faults of single persons come back as rows with an error, while a
 * header or file that cannot be used already fails the constructor, which the last test calls
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputs/joined_forms.h"
#include "support/error_message.h"
#include "support/temp_folder.h"

// Self-assessments and external assessments from two survey forms, joined on the id.
namespace {

// The id goes into the text unquoted, so a comma inside it starts a further cell; the test with
// the named id column relies on this.
struct FormRow {
  std::string id;
  int answer;  // every item answered so
};

// A form's table: the header names, then one row per person.
std::string Form(const std::string& header, const std::vector<FormRow>& people) {
  std::string text = header + "\n";
  for (const FormRow& row : people) {
    text += row.id;
    // 36 answers follow the id, so a row has 37 cells and must be paired with a header of 36
    // answer columns.
    for (int item = 1; item <= 36; ++item) {
      text += "," + std::to_string(row.answer);
    }
    text += "\n";
  }
  return text;
}

// The prefix picks the naming style under test: "SE" gives SE1..SE36, "item" gives item1..item36,
// and an empty prefix the bare numbers 1..36.
std::string Names(const std::string& prefix) {
  std::string header = "id";
  for (int item = 1; item <= 36; ++item) {
    header += "," + prefix + std::to_string(item);
  }
  return header;
}

// A copy of the parts of a Person that the tests compare. An expected row may leave out se and fe
// when it has an error, since both default to 0.
struct Joined {
  std::string id;
  std::string error;
  int se = 0;  // SE item 1 and FE item 36 when there is no error
  int fe = 0;

  // Compares all four members, which EXPECT_EQ needs to compare the vectors.
  bool operator==(const Joined&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a readable row when a comparison
// fails, instead of the raw bytes.
void PrintTo(const Joined& joined, std::ostream* out) {
  *out << joined.id << " [" << joined.error << "] " << joined.se << " " << joined.fe;
}

std::vector<Joined> JoinAll(const std::string& self, const std::string& other,
                            const std::optional<std::string>& idName = std::nullopt) {
  // The constructor already reads the headers, so a table that cannot be used throws here, before
  // any row is collected.
  JoinedForms forms(self, other, idName);
  std::vector<Joined> rows;
  Person person;
  // One Person is filled again by each call of Next, so what a row needs is copied out before the
  // next turn.
  while (forms.Next(person)) {
    // Answers are taken only from a person without an error; otherwise both stay 0. The value
    // arrays are indexed by item number, so 1 is the first item and 36 the last, and the pair
    // touches both ends of the forms.
    const bool read = person.error.empty();
    rows.push_back({std::string(person.source), person.error, read ? person.seValues[1] : 0,
                    read ? person.feValues[36] : 0});
  }
  return rows;
}

// Supplies the folder the tables are written to; its Write returns the full path, which the
// constructor takes and the error messages repeat.
class JoinedFormsTest : public TempFolderTest {};

// Letter case tells ids apart; blanks around an id are no part of it.
TEST_F(JoinedFormsTest, JoinsOnTheIdInTheOrderOfTheSelfAssessments) {
  const std::string self =
      folder.Write("self.csv", Form(Names("item"), {{"P1", 1}, {"P2", 2}, {"p1", 3}}));
  const std::string other =
      folder.Write("other.csv", Form(Names(""), {{"P2", 4}, {"P9", 1}, {" P1 ", 3}}));
  // Persons of the self-assessments come first in their own order, then those found only in the
  // other table. P1 meets " P1 " and gets 1 and 3, while p1 finds no partner although P1 exists.
  EXPECT_EQ(JoinAll(self, other), (std::vector<Joined>{
                                      {"P1", "", 1, 3},
                                      {"P2", "", 2, 4},
                                      {"p1", "\"p1\" has no external assessment"},
                                      {"P9", "\"P9\" has no self-assessment"},
                                  }));
}

// A row without an id cannot be joined with anyone: an error row of its own, in either table.
// A name typed on one system and exported by another: "\u00fc" composed, or u and a combining
// diaeresis. Compared in NFC they are one person, named as first seen; letter case still counts.
TEST_F(JoinedFormsTest, JoinsAnIdComposedWithItsDecomposedForm) {
  const std::string self = folder.Write(
      "self.csv", Form(Names("item"), {{"J\u00fcrgen", 1}, {"Zoe\u0308", 2}, {"JU\u0308RGEN", 3}}));
  const std::string other = folder.Write(
      "other.csv", Form(Names(""), {{"Ju\u0308rgen", 4}, {"Zo\u00eb", 3}, {"Ba\u0308r", 2}}));
  // Jürgen is composed in the first table and decomposed in the second, Zoë the reverse, so both
  // directions are covered. The error texts quote the id in the spelling of its own table.
  EXPECT_EQ(JoinAll(self, other),
            (std::vector<Joined>{
                {"J\u00fcrgen", "", 1, 4},
                {"Zoe\u0308", "", 2, 3},
                {"JU\u0308RGEN", "\"JU\u0308RGEN\" has no external assessment"},
                {"Ba\u0308r", "\"Ba\u0308r\" has no self-assessment"},
            }));
}

TEST_F(JoinedFormsTest, GivesARowWithoutAnIdAnErrorRow) {
  const std::string self = folder.Write("self.csv", Form(Names("SE"), {{"A", 1}, {" ", 2}}));
  const std::string other = folder.Write("other.csv", Form(Names("FE"), {{"", 3}, {"A", 4}}));
  // The two rows without an id are not joined with each other, though both ids are empty, and A is
  // still joined around them.
  EXPECT_EQ(JoinAll(self, other), (std::vector<Joined>{
                                      {"A", "", 1, 4},
                                      {"", "self-assessments, line 3: the id is empty"},
                                      {"", "external assessments, line 2: the id is empty"},
                                  }));
}

// A repeated person stands where their first row stood: P9 comes before P7 although its second row
// is the last of the table.
TEST_F(JoinedFormsTest, GivesEveryPersonNamedMoreThanOnceOneErrorRow) {
  const std::string self = folder.Write("self.csv", Form(Names("SE"), {{"P3", 1},
                                                                       {"P4", 1},
                                                                       {"P9", 1},
                                                                       {"P3", 2},
                                                                       {"P7", 1},
                                                                       {"P8", 1},
                                                                       {"P3", 3},
                                                                       {"P9", 2}}));
  const std::string other = folder.Write("other.csv", Form(Names("FE"), {{"P7", 1},
                                                                         {"P5", 1},
                                                                         {"P3", 2},
                                                                         {"P7", 2},
                                                                         {"P5", 2},
                                                                         {"P6", 1},
                                                                         {"P8", 4},
                                                                         {"P4", 4}}));
  // P3 is also in the external assessments, but its repeats in the self-assessments are its only
  // fault. Where two faults meet, as for P9 and P5, one row holds both, parted by a semicolon,
  // with the self-assessment's first.
  EXPECT_EQ(JoinAll(self, other),
            (std::vector<Joined>{
                {"P3", "\"P3\" appears 3 times in the self-assessments"},
                {"P4", "", 1, 4},
                {"P9",
                 "\"P9\" appears twice in the self-assessments; \"P9\" has no external "
                 "assessment"},
                {"P7", "\"P7\" appears twice in the external assessments"},
                {"P8", "", 1, 4},
                {"P5",
                 "\"P5\" has no self-assessment; \"P5\" appears twice in the external "
                 "assessments"},
                {"P6", "\"P6\" has no self-assessment"},
            }));
}

TEST_F(JoinedFormsTest, SaysInWhichTableARowCannotBeRead) {
  std::string self = Form(Names("item"), {{"A", 1}, {"B", 1}, {"C", 1}});
  // The line break ties the match to the start of B's row. Counted from it, offset 3 is item 1 and
  // offset 5 is item 2.
  self.replace(self.find("\nB,1,1") + 5, 1, "5");  // B's item 2
  std::string other = Form(Names("item"), {{"C", 1}, {"B", 1}, {"A", 1}});
  // Offset 3 is the answer right after "A,". The longer text shifts the rest of the row but adds
  // no comma, so the number of cells stays the same.
  other.replace(other.find("\nA,1") + 3, 1, "Trifft vielleicht zu");  // A's item 1
  // One unreadable row is enough to make the person an error, even though the other table's row is
  // fine. The message gives the item's own name first, then the header's name in quotes, which
  // tells FE1 from SE1 when both headers say item1.
  EXPECT_EQ(
      JoinAll(folder.Write("self.csv", self), folder.Write("other.csv", other)),
      (std::vector<Joined>{
          {"A",
           "external assessments, line 4, FE1 (\"item1\"): \"Trifft vielleicht zu\" is not an "
           "answer; accepted: 1..4, \"Trifft voll zu\", \"Trifft zu\", \"Trifft teilweise zu\", "
           "\"Trifft nicht zu\""},
          {"B",
           "self-assessments, line 3, SE2 (\"item2\"): \"5\" is not an answer; accepted: 1..4, "
           "\"Trifft voll zu\", \"Trifft zu\", \"Trifft teilweise zu\", \"Trifft nicht zu\""},
          {"C", "", 1, 1},
      }));
}

// "Frage 1" and its like are none of the known answer names, so the columns have to be taken by
// their position.
TEST_F(JoinedFormsTest, TakesPositionalFormsAndANamedIdColumn) {
  std::string header = "Nr";
  for (int item = 1; item <= 36; ++item) {
    header += ",Frage " + std::to_string(item);
  }
  const std::string self = folder.Write("self.csv", Form(header, {{"x", 4}}));
  // The extra column in front moves Nr to second place. The id "2024,x" fills both cells, 2024
  // under Datum and x under Nr, so x joins only if the id is found by its name.
  const std::string other =
      folder.Write("other.csv", "Datum," + Form(header, {{"2024,x", 1}}).replace(0, 0, ""));
  EXPECT_EQ(JoinAll(self, other, std::string("Nr")), (std::vector<Joined>{{"x", "", 4, 1}}));
}

TEST_F(JoinedFormsTest, RefusesATableWhoseHeaderCannotBeUsedNamingIt) {
  const std::string self = folder.Write("self.csv", Form(Names("SE"), {{"x", 4}}));
  const std::string other = folder.Write("other.csv", Form(Names("FE"), {{"x", 4}}));
  // The same file is passed twice, so it is right for one role and wrong for the other; the
  // message must name the role that does not fit.
  EXPECT_FAILS_WITH(JoinedForms(self, self, std::nullopt),
                    self +
                        ": line 1: the header row names answers of the other assessment "
                        "(\"SE1\"); this table holds the external assessments");
  EXPECT_FAILS_WITH(JoinedForms(other, other, std::nullopt),
                    other +
                        ": line 1: the header row names answers of the other assessment "
                        "(\"FE1\"); this table holds the self-assessments");
  // Four columns with unknown names satisfy neither way of finding the answers, by name or by a
  // count of 37.
  const std::string short_ = folder.Write("short.csv", "id,a,b,c\nx,1,2,3\n");
  EXPECT_FAILS_WITH(JoinedForms(self, short_, std::nullopt),
                    short_ +
                        ": line 1: the header row names no answer columns (FE1..FE36, "
                        "item1..item36 or 1..36) and has no 37 columns (an id and 36 answers) "
                        "separated by comma, semicolon or tab; name other answer columns with "
                        "--columns (e.g. --columns \"A{n}\")");
  EXPECT_FAILS_WITH(JoinedForms(folder.PathOf("missing.csv"), other, std::nullopt),
                    folder.PathOf("missing.csv") + ": File not found");
  // Both tables lack the column; the message names the self-assessments.
  EXPECT_FAILS_WITH(JoinedForms(self, other, std::string("Nummer")),
                    self + ": line 1: no column of the header row is named \"Nummer\"");
}

}  // namespace
