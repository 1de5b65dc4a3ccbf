#include "inputs/survey_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

// A survey export of one form, read person by person: a second row for an id is a second
// attempt, not a second person.
namespace {

// The header of both assessments' answers, and a row answering everything `answer`.
std::string Header() {
  std::string header = "id";
  for (const char* sheet : {"SE", "FE"}) {
    for (int item = 1; item <= 36; ++item) {
      header += "," + std::string(sheet) + std::to_string(item);
    }
  }
  return header + "\n";
}

std::string Row(const std::string& id, int answer) {
  std::string row = id;
  for (int item = 1; item <= 72; ++item) {
    row += "," + std::to_string(answer);
  }
  return row + "\n";
}

struct Read {
  std::string source;
  long line;
  std::string error;
  int answer;  // SE item 1, when read

  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << read.source << " (line " << read.line << ") [" << read.error << "] " << read.answer;
}

std::vector<Read> ReadAll(const std::string& path) {
  SurveyTable table(path, std::nullopt);
  std::vector<Read> persons;
  Person person;
  while (table.Next(person)) {
    persons.push_back({std::string(person.source), person.line, person.error,
                       person.error.empty() ? person.seValues[1] : 0});
  }
  return persons;
}

TEST(SurveyTable, GivesAnIdNamedMoreThanOnceOneErrorRowAtItsFirstRow) {
  TempFolder folder;
  const std::string path = folder.Write(
      "umfrage.csv", Header() + Row("P017", 1) + Row("P018", 2) + Row("P017 ", 3) + Row("p017", 4) +
                         Row("P019", 1) + Row("P019", 2) + Row("P019", 3) + Row("", 4));
  EXPECT_EQ(ReadAll(path), (std::vector<Read>{
                               {"P017", 2, "\"P017\" appears twice in the table", 0},
                               {"P018", 3, "", 2},
                               {"p017", 5, "", 4},
                               {"P019", 6, "\"P019\" appears 3 times in the table", 0},
                               {"", 9, "line 9: the id is empty", 0},
                           }));
}

// The same name composed and decomposed is one id: a second attempt, told at its first row as
// it is spelt there.
TEST(SurveyTable, TakesAnIdComposedAndDecomposedForOne) {
  TempFolder folder;
  const std::string path =
      folder.Write("umfrage.csv",
                   Header() + Row("Ju\u0308rgen", 1) + Row("Zo\u00eb", 2) + Row("J\u00fcrgen", 3));
  EXPECT_EQ(ReadAll(path),
            (std::vector<Read>{
                {"Ju\u0308rgen", 2, "\"Ju\u0308rgen\" appears twice in the table", 0},
                {"Zo\u00eb", 3, "", 2},
            }));
}

// Many ids, each once: nothing is held back, and two ids that differ only slightly stay two.
TEST(SurveyTable, ReadsEveryPersonOfALargeTableOnce) {
  TempFolder folder;
  std::string text = Header();
  for (int person = 0; person < 5000; ++person) {
    text += Row("id-" + std::to_string(person), person % 4 + 1);
  }
  const std::vector<Read> persons = ReadAll(folder.Write("gross.csv", text));
  ASSERT_EQ(persons.size(), 5000U);
  for (int person = 0; person < 5000; ++person) {
    const Read& read = persons[static_cast<std::size_t>(person)];
    ASSERT_EQ(read.error, "") << read.source;
    ASSERT_EQ(read.source, "id-" + std::to_string(person));
    ASSERT_EQ(read.answer, person % 4 + 1);
  }
}

}  // namespace
