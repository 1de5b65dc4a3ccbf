#include "inputs/person_lookup.h"

#include <gtest/gtest.h>

#include <string>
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
      text += std::string(";") + (item == 72 && std::string(answer) == "2" ? "4" : answer);
    }
    text += "\n";
  }
  return text;
}

class PersonLookupTest : public TempFolderTest {
 protected:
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
  text.replace(text.find("T02"), 3, "Zoe\u0308");
  InputOptions tables;
  tables.tablePath = folder.Write("umfrage.csv", text);
  tables.idColumn = "Kennung";
  for (const char* typed : {"Zo\u00eb", "Zoe\u0308"}) {
    const FoundPerson person = ReadPerson(tables, typed);
    EXPECT_EQ(person.feValues[36], 4) << typed;
    EXPECT_EQ(person.source, (AnswerSource{std::nullopt, {{"umfrage.csv", 3}}, "Zoe\u0308"}))
        << typed;
  }
}

TEST_F(PersonLookupTest, SaysWhyAPersonCannotBeOpened) {
  const InputOptions tables = Tables();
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
  tables.reading.missing = MissingRule::Prorate;
  tables.reading.missingCodes = {"-9"};
  EXPECT_FAILS_WITH(ReadPerson(tables, "T03"),
                    "\"T03\": SE1 has no answer, and the window needs an answer to every item");
  EXPECT_EQ(ReadPerson(tables, "T02").seValues[1], 2);
}

TEST_F(PersonLookupTest, ListsTheIdsAndTheColumnsThatCanHoldThem) {
  const InputOptions tables = Tables();
  EXPECT_EQ(ListPersonIds(tables), (std::vector<std::string>{"T01", "T02", "T03"}));
  EXPECT_EQ(IdColumnsOf(tables.tablePath, TableForm::BothAssessments, {}),
            (std::vector<std::string>{"Zeit", "Kennung"}));
}

}  // namespace
