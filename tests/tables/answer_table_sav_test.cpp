/*
 * Makes small SPSS data files from surveys held in memory and reads them back through AnswerTable.
 * A Survey holds answer functions and settings; SurveyTable turns it into variables and cells,
 * WriteSav puts those on disk, and ReadAll copies the rows out for comparison with Expected. One
 * group of tests runs a case per way of writing a cell, a second looks at whole tables (order,
 * ids, stopping early, no cases, other variables), and the last spoils the bytes of a good file
 * and checks the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "inputs/person_lookup.h"
#include "sav_table.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "tables/answer_table.h"

// SPSS data files read as tables of answers: the variables' names are the header, each case a
// row, its numbers, value labels and missing values read as the cells of a CSV row would be.
namespace {

// Items count from 1 to this number, so the loops below run up to and including it.
constexpr int kItems = 36;

using Labels = std::vector<std::pair<double, std::string>>;

// A survey export of both assessments: "id", then se01..se36 and fe01..fe36, each case
// answering item i of SE with `se(i)` and of FE with `fe(i)`.
struct Survey {
  // Their number sets the number of cases: SurveyTable asks for one answer per id and item.
  std::vector<SavCell> ids{};
  // Called with a row from 0 and an item from 1.
  std::function<SavCell(std::size_t row, int item)> se{};
  std::function<SavCell(std::size_t row, int item)> fe{};
  std::vector<std::pair<double, std::string>> valueLabels{};  // of the SE answers
  // Given to the variables of both assessments, unlike the labels, so an FE answer with such a
  // value would count as missing too.
  std::vector<double> userMissing{};
  // Has to agree with what `ids` holds: texts when true, numbers when false.
  bool stringIds = true;
  bool stringAnswers = false;  // every answer variable a string one, its numbers as text
};

// Pads to two digits: item 5 of "se" is "se05", item 36 is "se36".
std::string ItemName(const char* assessment, int item) {
  return std::string(assessment) + (item < 10 ? "0" : "") + std::to_string(item);
}

// Lays the variables out as the id, 36 of SE and 36 of FE, 73 in all. Each answer variable gets as
// many cells as there are ids, so the columns stay equally long.
SavTable SurveyTable(const Survey& survey) {
  SavTable table;
  // A width of 0 makes the variable numeric, any other makes it a string variable.
  table.variables.push_back(
      {.name = "id", .width = survey.stringIds ? 16U : 0U, .cells = survey.ids});
  for (const char* assessment : {"se", "fe"}) {
    // Compared as a std::string, since comparing the two char pointers would compare addresses and
    // not the text.
    const bool se = std::string(assessment) == "se";
    const auto& answer = se ? survey.se : survey.fe;
    for (int item = 1; item <= kItems; ++item) {
      // An FE variable gets an empty list of labels, so a label in a test can change the SE
      // answers alone.
      SavVariable variable{.name = ItemName(assessment, item),
                           .valueLabels = se ? survey.valueLabels : Labels{},
                           .userMissing = survey.userMissing};
      for (std::size_t row = 0; row < survey.ids.size(); ++row) {
        SavCell cell = answer(row, item);
        // Only numbers become text; a cell that is a string already, or system-missing, passes
        // through as it is. The cast to int drops decimals, so 3.0 is written as "3", but 2.5
        // would become "2".
        if (const auto* number = std::get_if<double>(&cell); number && survey.stringAnswers) {
          cell = std::to_string(static_cast<int>(*number));
        }
        variable.cells.push_back(std::move(cell));
      }
      // The width has to hold the longest text in use, "Trifft voll zu" with its 14 characters.
      if (survey.stringAnswers) {
        variable.width = 16;
      }
      table.variables.push_back(std::move(variable));
    }
  }
  return table;
}

// The cast makes the cell hold a double, the alternative SurveyTable looks for when it turns
// answers into text.
SavCell Number(int value) {
  return static_cast<double>(value);
}

// Item i answered (i % 4) + 1 in SE and 4 - (i % 4) in FE, as the CSV tests have it.
SavCell SeAnswer(std::size_t /*row*/, int item) {
  // Items 1, 2, 3, 4 give 2, 3, 4, 1, and item 36 gives 1.
  return Number(item % 4 + 1);
}
SavCell FeAnswer(std::size_t /*row*/, int item) {
  // Item 1 gives 3 and item 36 gives 4. The SE and FE answers to one item add up to 5, so they are
  // never equal and swapped assessments would show.
  return Number(4 - item % 4);
}

// A row's own copy of what AnswerRow held, as ReadAll fills the same AnswerRow again for the next
// row. With an error, both lists of answers stay empty.
struct Read {
  std::string id{};
  long line = 0;
  std::string error{};
  std::vector<int> se{};
  std::vector<int> fe{};
};

// Reads to the end, past rows that have an error. A table refused as a whole is not caught here:
// the failure reaches the caller, where the tests check its message.
std::vector<Read> ReadAll(const std::string& path, const TableReading& reading = {}) {
  AnswerTable table(path, TableForm::BothAssessments, std::nullopt, reading);
  std::vector<Read> rows;
  AnswerRow row;
  while (table.Next(row)) {
    Read read{.id = std::string(row.id), .line = row.line, .error = row.error};
    if (row.error.empty()) {
      for (int item = 1; item <= kItems; ++item) {
        // The row's values are indexed by item number, the copies from 0: item 1 ends up in se[0],
        // item 36 in se[35].
        read.se.push_back(row.seValues[item]);
        read.fe.push_back(row.feValues[item]);
      }
    }
    rows.push_back(std::move(read));
  }
  return rows;
}

// Builds a list in the shape ReadAll gives, item i at index i - 1, so that the two can be compared
// whole.
std::vector<int> Expected(const std::function<int(int item)>& answer) {
  std::vector<int> values;
  for (int item = 1; item <= kItems; ++item) {
    values.push_back(answer(item));
  }
  return values;
}

// How a case's cells are written, and what the table reads from them.
struct CellCase {
  // Serves as the test's name too, so it has to be unique and made of letters and digits.
  std::string name{};
  Survey survey{};
  TableReading reading{};
  // Compared only when `error` is empty. The FE answers have no field here: the test expects those
  // of FeAnswer.
  std::vector<int> se{};  // of the first case
  // The beginning of the message is enough; empty means the case must be read without an error.
  std::string error{};    // of the first case
};

// With this rule an item without an answer is read as kUnanswered and the row stays usable; under
// the default reading the same gap is the row's error.
TableReading Prorating(std::vector<std::string> missingCodes = {}) {
  TableReading reading;
  reading.missing = MissingRule::Prorate;
  reading.missingCodes = std::move(missingCodes);
  return reading;
}

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of CellCase. It
// makes a failure show the name instead of the object's bytes.
void PrintTo(const CellCase& cell, std::ostream* out) {
  *out << cell.name;
}

// The numbers are one lower than the answers their captions stand for. Item 5 is written as 5 % 4
// = 1, labelled "Trifft teilweise zu", and has to be read as 2.
const std::vector<std::pair<double, std::string>> kCaptionsFromZero = {
    {0, "Trifft nicht zu"}, {1, "Trifft teilweise zu"}, {2, "Trifft zu"}, {3, "Trifft voll zu"}};

std::vector<CellCase> CellCases() {
  // The lambdas below that refer to `plain` are called inside Expected, before this function
  // returns; the cases keep the finished lists and no reference to it.
  const auto plain = [](int item) { return item % 4 + 1; };
  return {
      {.name = "NumbersAreAnswers",
       .survey = {.ids = {"P1"}, .se = SeAnswer, .fe = FeAnswer},
       .se = Expected(plain)},
      // 0..3 labelled with the window's captions: the label is the answer, not the number.
      {.name = "CaptionLabelsStandForZeroToThree",
       .survey = {.ids = {"P1"},
                  .se = [](std::size_t, int item) { return Number(item % 4); },
                  .fe = FeAnswer,
                  .valueLabels = kCaptionsFromZero},
       .se = Expected(plain)},
      // Labels that are no answers leave the numbers as they are.
      {.name = "OtherLabelsLeaveTheNumbers",
       .survey = {.ids = {"P1"},
                  .se = SeAnswer,
                  .fe = FeAnswer,
                  .valueLabels = {{1, "stimme nicht zu"}, {4, "stimme zu"}, {2, "3"}}},
       .se = Expected(plain)},
      {.name = "UserMissingIsUnanswered",
       .survey = {.ids = {"P1"},
                  .se = [](std::size_t,
                           int item) { return item == 5 ? Number(-9) : SeAnswer(0, item); },
                  .fe = FeAnswer,
                  .valueLabels = {{-9, "Trifft voll zu"}},
                  .userMissing = {-9}},
       .reading = Prorating(),
       .se = Expected([&](int item) { return item == 5 ? kUnanswered : plain(item); })},
      {.name = "SystemMissingIsUnanswered",
       .survey = {.ids = {"P1"},
                  .se =
                      [](std::size_t, int item) {
                        // Both branches have to be a SavCell for the conditional to have one type.
                        // Item 36 is the last of SE, so the gap sits right before the FE
                        // variables.
                        return item == 36 ? SavCell(SystemMissing{}) : SeAnswer(0, item);
                      },
                  .fe = FeAnswer},
       .reading = Prorating(),
       .se = Expected([&](int item) { return item == 36 ? kUnanswered : plain(item); })},
      {.name = "UnansweredIsAnErrorWithoutProrating",
       .survey = {.ids = {"P1"},
                  .se = [](std::size_t,
                           int item) { return item == 5 ? Number(-9) : SeAnswer(0, item); },
                  .fe = FeAnswer,
                  .userMissing = {-9}},
       .error = "line 2, SE5 (\"se05\"): no answer"},
      // A value the file does not declare missing is an answer like any other.
      {.name = "UndeclaredMinusNineIsNoAnswer",
       .survey = {.ids = {"P1"},
                  .se = [](std::size_t,
                           int item) { return item == 5 ? Number(-9) : SeAnswer(0, item); },
                  .fe = FeAnswer},
       .reading = Prorating(),
       .error = "line 2, SE5 (\"se05\"): \"-9\" is not an answer; "},
      {.name = "MissingCodesApplyToNumbers",
       .survey = {.ids = {"P1"},
                  .se = [](std::size_t,
                           int item) { return item == 5 ? Number(-9) : SeAnswer(0, item); },
                  .fe = FeAnswer},
       .reading = Prorating({"-9"}),
       .se = Expected([&](int item) { return item == 5 ? kUnanswered : plain(item); })},
      {.name = "FractionIsNoAnswer",
       .survey = {.ids = {"P1"},
                  .se = [](std::size_t,
                           int item) { return item == 7 ? SavCell(2.5) : SeAnswer(0, item); },
                  .fe = FeAnswer},
       .error = "line 2, SE7 (\"se07\"): \"2.5\" is not an answer; "},
      {.name = "NumericIdsAreIntegers",
       .survey = {.ids = {17.0}, .se = SeAnswer, .fe = FeAnswer, .stringIds = false},
       .se = Expected(plain)},
      // Answers kept as strings, as some survey tools export them.
      {.name = "StringAnswers",
       .survey = {.ids = {"P1"},
                  .se =
                      [](std::size_t, int item) {
                        // SurveyTable leaves this text alone and turns the other answers into "1"
                        // to "4". As a number item 1 would be 2, so reading 4 shows that the
                        // caption was understood.
                        return item == 1 ? SavCell(std::string("Trifft voll zu"))
                                         : SeAnswer(0, item);
                      },
                  .fe = FeAnswer,
                  .stringAnswers = true},
       .se = Expected([&](int item) { return item == 1 ? 4 : plain(item); })},
  };
}

// GoogleTest makes a new fixture for each case, so the cases can share one file name without
// meeting in a folder.
class SavCellTest : public testing::TestWithParam<CellCase> {
 protected:
  TempFolder folder;
};

TEST_P(SavCellTest, ReadsTheCellsAsTheFieldsOfACsvRow) {
  const CellCase& cell = GetParam();
  const Survey& survey = cell.survey;
  const std::string path = folder.PathOf("Umfrage.sav");
  WriteSav(path, SurveyTable(survey));

  const std::vector<Read> rows = ReadAll(path, cell.reading);
  ASSERT_EQ(rows.size(), 1U);
  // The numeric id 17.0 has to come back without decimals.
  EXPECT_EQ(rows[0].id, survey.stringIds ? "P1" : "17");
  EXPECT_EQ(rows[0].line, 2);
  if (cell.error.empty()) {
    EXPECT_EQ(rows[0].error, "");
    EXPECT_EQ(rows[0].se, cell.se);
    EXPECT_EQ(rows[0].fe, Expected([](int item) { return 4 - item % 4; }));
  } else {
    // A message shorter than expected is no problem for substr(0, n), which then returns all of
    // it, and the comparison fails as it should.
    EXPECT_EQ(rows[0].error.substr(0, cell.error.size()), cell.error);
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, SavCellTest, testing::ValuesIn(CellCases()),
                         [](const testing::TestParamInfo<CellCase>& info) {
                           return info.param.name;
                         });

class SavTableTest : public testing::Test {
 protected:
  TempFolder folder;
};

// More cases than the parse hands over at once, each in its place.
TEST_F(SavTableTest, ReadsEveryCaseInOrder) {
  // The answers depend on the row as well as the item, so a case that got its neighbour's cells
  // would show: SE1 is 2 for row 0, 3 for row 1 and 1 for row 999.
  constexpr std::size_t kCases = 1000;
  Survey survey{.se = [](std::size_t row,
                         int item) { return Number(static_cast<int>((row + item) % 4) + 1); },
                .fe = FeAnswer};
  for (std::size_t row = 0; row < kCases; ++row) {
    survey.ids.emplace_back("P" + std::to_string(row));
  }
  const std::string path = folder.PathOf("many.sav");
  WriteSav(path, SurveyTable(survey));

  const std::vector<Read> rows = ReadAll(path);
  ASSERT_EQ(rows.size(), kCases);
  for (std::size_t row = 0; row < kCases; ++row) {
    ASSERT_EQ(rows[row].id, "P" + std::to_string(row));
    ASSERT_EQ(rows[row].line, static_cast<long>(row) + 2);
    // se[0] is item 1, hence row + 1. The assertions stop at the first wrong case instead of
    // reporting a thousand.
    ASSERT_EQ(rows[row].se[0], static_cast<int>((row + 1) % 4) + 1) << "case " << row + 1;
  }
}

// The ids alone, as a table's ids are read before its rows: each case's, in order.
TEST_F(SavTableTest, ReadsTheIdsOfEveryCaseAlone) {
  constexpr long kCases = 1000;
  Survey survey{.se = SeAnswer, .fe = FeAnswer, .stringIds = false};
  for (long row = 0; row < kCases; ++row) {
    // Multiples of 7, from 0 to 6993, so that a row number given in place of the id is noticed
    // from the second case on.
    survey.ids.emplace_back(static_cast<double>(row * 7));
  }
  const std::string path = folder.PathOf("ids.sav");
  WriteSav(path, SurveyTable(survey));

  AnswerTable table(path);
  std::string_view id;
  long line = 0;
  long read = 0;
  while (table.NextId(id, line)) {
    // Compared before the next call of NextId, so the test does not count on the view staying
    // valid after it.
    ASSERT_EQ(id, std::to_string(read * 7));
    ASSERT_EQ(line, read + 2);
    ++read;
  }
  // Cases lost at the end would just finish the loop early; the count is what reveals them.
  EXPECT_EQ(read, kCases);
}

// The window's "Person aus Tabelle öffnen" finds a person of an SPSS data file by the id.
TEST_F(SavTableTest, FindsAPersonForTheWindow) {
  const std::string path = folder.PathOf("Umfrage.sav");
  WriteSav(path,
           SurveyTable({.ids = {"P1", "P2", "P3"},
                        .se = [](std::size_t row,
                                 int item) { return Number(static_cast<int>(row + item) % 4 + 1); },
                        .fe = FeAnswer}));
  InputOptions tables;
  tables.tablePath = path;
  EXPECT_EQ(ListPersonIds(tables), (std::vector<std::string>{"P1", "P2", "P3"}));
  const FoundPerson person = ReadPerson(tables, "P2");
  // P2 is row 1, so its SE1 is (1 + 1) % 4 + 1 = 3, where P1 has 2 and P3 has 4. Picking the wrong
  // person would fail here.
  EXPECT_EQ(person.seValues[1], 3);
  EXPECT_EQ(person.feValues[36], 4);
}

// The ids are read first and the table opened again: a reader that stops early ends its parse.
TEST_F(SavTableTest, StopsEarlyAndOpensAgain) {
  Survey survey{.se = SeAnswer, .fe = FeAnswer};
  for (int row = 0; row < 5000; ++row) {
    survey.ids.emplace_back("P" + std::to_string(row));
  }
  const std::string path = folder.PathOf("many.sav");
  WriteSav(path, SurveyTable(survey));

  for (int time = 0; time < 3; ++time) {
    // Declared inside the loop so that each round destroys its table with most of the 5000 cases
    // unread before the next one opens the same file.
    AnswerTable table(path);
    std::string_view id;
    long line = 0;
    ASSERT_TRUE(table.NextId(id, line));
    EXPECT_EQ(id, "P0");
    EXPECT_EQ(line, 2);
  }
}

TEST_F(SavTableTest, SaysThatATableWithoutCasesIsEmpty) {
  const std::string path = folder.PathOf("empty.sav");
  // The file still declares its 73 variables; only the cases are lacking.
  WriteSav(path, SurveyTable({.ids = {}, .se = SeAnswer, .fe = FeAnswer}));
  EXPECT_FAILS_WITH(ReadAll(path), "the table is empty: it has no cases");
}

TEST_F(SavTableTest, NamesTheOtherVariables) {
  SavTable table = SurveyTable({.ids = {"P1"}, .se = SeAnswer, .fe = FeAnswer});
  // Added behind fe36. The expected list keeps the file's order and holds the id as well, since
  // only the 72 answer variables are left out.
  table.variables.push_back({.name = "Rolle", .width = 8, .cells = {"Chef"}});
  const std::string path = folder.PathOf("other.sav");
  WriteSav(path, table);
  EXPECT_EQ(AnswerTable(path).OtherColumns(), (std::vector<std::string>{"id", "Rolle"}));
}

// A file that is no SPSS data file, or breaks off, is refused with what is wrong; one named
// otherwise than its kind says what it is.
struct BrokenCase {
  std::string name;
  // Its ending matters: it decides which kind of table the bytes are expected to be.
  std::string file;
  // Gets the bytes of a good file and returns those to write, so a case can cut or change them, or
  // ignore them.
  std::function<std::string(const std::string& sav)> bytes;
  std::string message;
};

void PrintTo(const BrokenCase& broken, std::ostream* out) {
  *out << broken.name;
}

// "t.SAV" shows that the ending counts in capitals too. The cuts go from nearly everything, with
// four bytes left, through the variables to the last 100 bytes.
const BrokenCase kBroken[] = {
    {"Empty", "t.sav", [](const std::string&) { return std::string(); },
     "the file is empty: no SPSS data file (.sav)"},
    {"CsvNamedSav", "t.SAV", [](const std::string&) { return std::string("id,SE1\r\nP1,4\r\n"); },
     "this is no SPSS data file (.sav): it does not begin as one does; a CSV table needs a name "
     "that ends in .csv"},
    {"SavNamedCsv", "t.csv", [](const std::string& sav) { return sav; },
     "this is an SPSS data file, not a CSV table; an SPSS data file needs a name that ends in "
     ".sav"},
    {"OnlyTheSignature", "t.sav", [](const std::string&) { return std::string("$FL2"); },
     "the SPSS data file breaks off before its end (cut short or damaged)"},
    {"CutInItsVariables", "t.sav", [](const std::string& sav) { return sav.substr(0, 400); },
     "the SPSS data file breaks off before its end (cut short or damaged)"},
    {"CutInItsCases", "t.sav",
     [](const std::string& sav) { return sav.substr(0, sav.size() - 100); },
     "the SPSS data file breaks off before its end (cut short or damaged)"},
    {"VariableRecordsDamaged", "t.sav",
     [](const std::string& sav) {
       std::string damaged = sav;
       // The format's file header takes 176 bytes, so the damage starts with the first variable
       // record. The second bound keeps the loop inside a shorter file.
       for (std::size_t at = 176; at < 176 + 64 && at < damaged.size(); ++at) {
         damaged[at] = static_cast<char>(0xFF);
       }
       return damaged;
     },
     "the SPSS data file cannot be read: "},
};

class SavBrokenTest : public testing::TestWithParam<BrokenCase> {
 protected:
  TempFolder folder;
};

TEST_P(SavBrokenTest, IsRefusedWithWhatIsWrong) {
  Survey survey{.se = SeAnswer, .fe = FeAnswer};
  // Twenty cases leave enough data at the end of the file for CutInItsCases to cut into.
  for (int row = 0; row < 20; ++row) {
    survey.ids.emplace_back("P" + std::to_string(row));
  }
  const std::string good = folder.PathOf("good.sav");
  WriteSav(good, SurveyTable(survey));
  const std::string path = folder.Write(GetParam().file, GetParam().bytes(ReadBytes(good)));

  // Reads all rows instead of just opening the table, so that a file that breaks off among its
  // cases is found out as well.
  const std::string message = ErrorMessageOf([&] { ReadAll(path); });
  // Only the beginning is compared, as the message for damaged variable records goes on after its
  // colon; the whole of it is printed on failure.
  EXPECT_EQ(message.substr(0, GetParam().message.size()), GetParam().message) << message;
}

INSTANTIATE_TEST_SUITE_P(Files, SavBrokenTest, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           return info.param.name;
                         });

}  // namespace
