/*
 * Checks how one person, or one rater of a person, is looked up for the window. Survey writes a
 * single table holding both assessments, Form writes a table of one assessment, and Tables and
 * Raters wrap them in the InputOptions that the lookup functions take. ReadPerson and ReadRater
 * return the answers together with the file and line they came from, ListRaters gives the rows to
 * choose from, and a person who cannot be opened is an exception whose text is checked in full.
 */
#include "inputs/person_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/error_message.h"
#include "support/temp_folder.h"

// One person of a table, as the window opens it: read by the rules of the whole group.
namespace {

// T03 answers every item with `third`.
std::string Survey(const char* third = "7") {
  std::string text = "Zeit;Kennung";
  for (const char* sheet : {"SE", "FE"}) {
    for (int item = 1; item <= 36; ++item) {
      text += ";" + std::string(sheet) + std::to_string(item);
    }
  }
  text += "\n";
  for (const auto& [id, answer] : {std::pair{"T01", "1"}, std::pair{" T02 ", "2"},
                                   std::pair{"T03", third}, std::pair{"T01", "3"}}) {
    text += std::string("2024;") + id;
    for (int item = 1; item <= 72; ++item) {
      // Item 72 is FE36, the last column. Only T02 differs there, with 4 instead of 2, so a
      // reading that is off by a column shows. The answer is wrapped in a string to compare its
      // text rather than pointers.
      text += std::string(";") + (item == 72 && std::string(answer) == "2" ? "4" : answer);
    }
    text += "\n";
  }
  return text;
}

// A form of one assessment: its header "Kennung,Sicht,FE1.." (or without the perspective), then
// per row the id, the perspective and every item answered with the same text.
struct FormRow {
  std::string id;
  std::string perspective;
  // Text and not a number, so that a row can hold something unreadable such as "x".
  std::string answer;
};

// The perspective column is left out of the header and of the rows together; otherwise every
// answer would move by one column.
std::string Form(const char* prefix, bool perspectives, const std::vector<FormRow>& rows) {
  std::string text = perspectives ? "Kennung,Sicht" : "Kennung";
  for (int item = 1; item <= 36; ++item) {
    text += "," + std::string(prefix) + std::to_string(item);
  }
  text += "\n";
  for (const FormRow& row : rows) {
    text += row.id + (perspectives ? "," + row.perspective : "");
    for (int item = 1; item <= 36; ++item) {
      text += "," + row.answer;
    }
    text += "\n";
  }
  return text;
}

class PersonLookupTest : public TempFolderTest {
 protected:
  // P1 has four raters (line 3 cannot be read), P2 one; P3 has raters only.
  InputOptions Raters(bool perspectives = true) {
    InputOptions tables;
    tables.selfPath = folder.Write(
        "selbst.csv", Form("SE", false, {{"P2", "", "1"}, {"P1", "", "2"}, {"P4", "", "4"}}));
    tables.otherPath = folder.Write("fremd.csv", Form("FE", perspectives,
                                                      {{"P1", "Kolleg/in", "3"},
                                                       {"P1", "Vorgesetzte/r", "x"},
                                                       {"P2", "kolleg/in", "1"},
                                                       {"P1", "Mitarbeiter/in", "4"},
                                                       {"P3", "Kolleg/in", "2"},
                                                       {"P1", "Kolleg/in", "1"}}));
    tables.idColumn = "Kennung";
    tables.raters = true;
    // Without perspectives the table has no column Sicht, so the options must not name it.
    if (perspectives) {
      tables.perspectiveColumn = "Sicht";
    }
    return tables;
  }

  // The text for T03 is passed on to Survey: the default 7 is no valid answer, and a test can put
  // a missing code there instead.
  InputOptions Tables(const char* third = "7") {
    InputOptions tables;
    tables.tablePath = folder.Write("umfrage.csv", Survey(third));
    tables.idColumn = "Kennung";
    return tables;
  }
};

TEST_F(PersonLookupTest, FindsThePersonAndWhereTheyStand) {
  const FoundPerson person = ReadPerson(Tables(), "T02");
  EXPECT_EQ(person.seValues[1], 2);
  EXPECT_EQ(person.feValues[36], 4);
  EXPECT_EQ(person.source, (AnswerSource{std::nullopt, {{"umfrage.csv", 3}}, "T02"}));
}

// An id typed composed finds the person a table spells decomposed, and the other way round.
TEST_F(PersonLookupTest, FindsAnIdTypedComposedOrDecomposed) {
  std::string text = Survey();
  // Replaces only the three letters of the id; the blanks around it stay, so trimming and
  // composing are tested together.
  text.replace(text.find("T02"), 3, "Zoe\u0308");
  InputOptions tables;
  tables.tablePath = folder.Write("umfrage.csv", text);
  tables.idColumn = "Kennung";
  for (const char* typed : {"Zo\u00eb", "Zoe\u0308"}) {
    const FoundPerson person = ReadPerson(tables, typed);
    EXPECT_EQ(person.feValues[36], 4) << typed;
    // The source keeps the table's decomposed spelling, whichever way the id was typed.
    EXPECT_EQ(person.source, (AnswerSource{std::nullopt, {{"umfrage.csv", 3}}, "Zoe\u0308"}))
        << typed;
  }
}

TEST_F(PersonLookupTest, SaysWhyAPersonCannotBeOpened) {
  const InputOptions tables = Tables();
  // An unknown id is reported with the file's name; the other failures start with the person's id
  // and then give the reason found in the rows.
  EXPECT_FAILS_WITH(ReadPerson(tables, "T09"), "No person \"T09\" in umfrage.csv");
  EXPECT_FAILS_WITH(
      ReadPerson(tables, "T03"),
      "\"T03\": line 4, SE1 (\"SE1\"): \"7\" is not an answer; accepted: 1..4, \"Trifft voll zu\", "
      "\"Trifft zu\", \"Trifft teilweise zu\", \"Trifft nicht zu\"");
  EXPECT_FAILS_WITH(ReadPerson(tables, "T01"), "\"T01\": \"T01\" appears twice in the table");
}

// The group may prorate unanswered items; the window's sheets cannot hold them.
TEST_F(PersonLookupTest, RefusesAPersonWithUnansweredItems) {
  InputOptions tables = Tables("-9");
  // Both settings are needed: the code makes -9 count as unanswered rather than unreadable, and
  // the rule lets the group accept such a person. The refusal then comes from the window's own
  // need for every item.
  tables.reading.missing = MissingRule::Prorate;
  tables.reading.missingCodes = {"-9"};
  EXPECT_FAILS_WITH(ReadPerson(tables, "T03"),
                    "\"T03\": SE1 has no answer, and the window needs an answer to every item");
  // The refusal concerns only the person asked for; T02 opens under the same options although T03
  // has gaps.
  EXPECT_EQ(ReadPerson(tables, "T02").seValues[1], 2);
}

TEST_F(PersonLookupTest, ListsTheIdsAndTheColumnsThatCanHoldThem) {
  const InputOptions tables = Tables();
  // T01 is listed once despite its two rows, and T02 without its blanks. T03 is listed too,
  // although its answers cannot be read.
  EXPECT_EQ(ListPersonIds(tables), (std::vector<std::string>{"T01", "T02", "T03"}));
  // The 72 answer columns are left out, so only the two others are offered.
  EXPECT_EQ(IdColumnsOf(tables.tablePath, TableForm::BothAssessments, {}),
            (std::vector<std::string>{"Zeit", "Kennung"}));
}

// With several raters a person has a row of the external assessments per rater: the window
// lists them in the table's order, with their perspective as first named and their line.
TEST_F(PersonLookupTest, ListsThePersonsRatersInTheOrderOfTheTable) {
  const std::string unreadable =
      "line 3, FE1 (\"FE1\"): \"x\" is not an answer; accepted: 1..4, \"Trifft voll zu\", "
      "\"Trifft zu\", \"Trifft teilweise zu\", \"Trifft nicht zu\"";
  EXPECT_EQ(ListRaters(Raters(), " P1 "), (std::vector<RaterRow>{{2, "Kolleg/in", ""},
                                                                 {3, "", unreadable},
                                                                 {5, "Mitarbeiter/in", ""},
                                                                 {7, "Kolleg/in", ""}}));
  EXPECT_EQ(ListRaters(Raters(), "P2"), (std::vector<RaterRow>{{4, "Kolleg/in", ""}}));
  EXPECT_EQ(ListRaters(Raters(false), "P2"), (std::vector<RaterRow>{{4, "", ""}}));
}

TEST_F(PersonLookupTest, OpensTheRaterChosenBesideTheSelfAssessment) {
  const InputOptions tables = Raters();
  for (const auto& [rater, value, line] :
       {std::tuple{1, 3, 2L}, std::tuple{3, 4, 5L}, std::tuple{4, 1, 7L}}) {
    const FoundPerson person = ReadRater(tables, "P1", rater);
    EXPECT_EQ(person.seValues[1], 2);
    EXPECT_EQ(person.seValues[36], 2);
    EXPECT_EQ(person.feValues[1], value);
    EXPECT_EQ(person.feValues[36], value);
    EXPECT_EQ(person.source,
              (AnswerSource{std::nullopt, {{"selbst.csv", 3}, {"fremd.csv", line}}, "P1"}));
  }
}

TEST_F(PersonLookupTest, SaysWhyARaterCannotBeOpened) {
  const InputOptions tables = Raters();
  // Raters are numbered from 1, so 0 and 5 both fall outside P1's range of 1 to 4. The count
  // includes the row that cannot be read.
  EXPECT_FAILS_WITH(ReadRater(tables, "P1", 5),
                    "\"P1\" has 4 raters in fremd.csv; there is no rater 5");
  EXPECT_FAILS_WITH(ReadRater(tables, "P2", 0),
                    "\"P2\" has 1 rater in fremd.csv; there is no rater 0");
  EXPECT_FAILS_WITH(ReadRater(tables, "P1", 2),
                    "\"P1\": rater 2 in fremd.csv, line 3, FE1 (\"FE1\"): \"x\" is not an "
                    "answer; accepted: 1..4, \"Trifft voll zu\", \"Trifft zu\", \"Trifft "
                    "teilweise zu\", \"Trifft nicht zu\"");
  // P3 does have a rater, but without a self-assessment there is nothing to set the rating beside,
  // so listing already fails.
  EXPECT_FAILS_WITH(ListRaters(tables, "P3"), "\"P3\": \"P3\" has no self-assessment");
  EXPECT_FAILS_WITH(ListRaters(tables, "P9"), "No person \"P9\" in selbst.csv");
  EXPECT_FAILS_WITH(ReadRater(tables, "P4", 1), "\"P4\": \"P4\" has no external assessment");
}

// Without --raters a person with several raters cannot be opened; the message says how.
TEST_F(PersonLookupTest, SaysHowToChooseOneOfSeveralRaters) {
  InputOptions tables = Raters();
  // The perspective column is cleared along with the switch, leaving the options of a plain join
  // with one external row per person.
  tables.raters = false;
  tables.perspectiveColumn.reset();
  EXPECT_FAILS_WITH(ReadPerson(tables, "P1"),
                    "\"P1\": \"P1\" appears 4 times in the external assessments; with --raters "
                    "the window lists the person's raters to choose one, and --rater N opens the "
                    "Nth of them");
  // P2 has a single external row, so it still opens without choosing a rater.
  EXPECT_EQ(ReadPerson(tables, "P2").feValues[1], 1);
}

}  // namespace
