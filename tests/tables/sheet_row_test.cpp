/*
 * Checks AppendSheetRow byte by byte against tables of many forms, and ReadSheetTable for what it
 * reports about a table. Sheet builds the answers that go in, while Names and Fields build the
 * header and row text expected for the same answers, so both sides rest on one numbering rule. The
 * append cases compare the old content plus the new bytes and the returned line. The refusal cases
 * compare the error message and make sure that the folder and the table are as before.
 */
#include "tables/sheet_row.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/error_message.h"
#include "support/temp_folder.h"
#include "system/platform.h"
#include "tables/answer_table.h"

// A paper sheet typed into the window, appended as one row to a table of answers: in the
// table's own header order, delimiter, line ends and encoding, so that the table reads on as it
// did with the row at its end; a new table gets a header of its own.
namespace {

// Item i is answered (i mod 4) + 1, item 13 not at all when `gap`.
AnswerValues Sheet(bool gap = false) {
  AnswerValues values;
  for (int item = 1; item <= 36; ++item) {
    // Items count from 1, not 0. Item 1 gets 2, item 3 gets 4 and item 4 gets 1 again, so
    // neighbouring items differ and a row shifted by one column is noticed. Item 13 would be 2
    // without the gap.
    values[item] = gap && item == 13 ? kUnanswered : item % 4 + 1;
  }
  return values;
}

// The text form of the rule in Sheet; the two must change together. An unanswered item is an empty
// field, not a zero.
std::string Answer(int item, bool gap = false) {
  return gap && item == 13 ? std::string() : std::to_string(item % 4 + 1);
}

// "FE1,FE2,...": the names of the 36 answers, with the delimiter between them.
std::string Names(const std::string& prefix, char delimiter, int first = 1, int step = 1) {
  std::string names;
  for (int at = 0, item = first; at < 36; ++at, item += step) {
    // The delimiter goes before each name but the first, so none trails. With first 36 and step -1
    // the names run from item_36 down to item_1.
    names += (at == 0 ? "" : std::string(1, delimiter)) + prefix + std::to_string(item);
  }
  return names;
}

// The sheet's answers as fields, in the order of the items (or from 36 down).
std::string Fields(char delimiter, bool gap = false, bool backwards = false) {
  std::string fields;
  for (int at = 0; at < 36; ++at) {
    // Position 0 holds item 1, or item 36 when backwards; position 35 holds item 36, or item 1.
    fields +=
        (at == 0 ? "" : std::string(1, delimiter)) + Answer(backwards ? 36 - at : at + 1, gap);
  }
  return fields;
}

struct AppendCase {
  // The test compares this name with "an empty file" to pick what it expects, so that case cannot
  // be renamed here alone.
  const char* name;
  Assessment assessment;
  std::string before;  // the table as it was; empty for none
  std::string id;
  std::string perspective;
  bool gap;
  std::string appended;  // the bytes that come after `before`
  // The line on which the new row should stand, counted from 1: 2 right after a header, 3 after a
  // header and one row.
  long line;
};

std::ostream& operator<<(std::ostream& out, const AppendCase& entry) {
  return out << entry.name;
}

// Carries no line end, because a new table is expected to use kRowEnd while the table already
// started brings its own.
const std::string kFeHeader = "Kennung,Perspektive," + Names("FE", ',');

// Some bytes need a closer look. The semicolon table lacks a last line end, so the appended text
// starts with one, in the table's own \n; its columns Zeit and Notiz, which the sheet knows
// nothing of, stay empty at both ends of the row. In the tab table "T;1" needs no quotes, but the
// quotation marks in the perspective are doubled and the field enclosed. The id " T01 " loses its
// blanks. In the Windows-1252 table the euro sign's three UTF-8 bytes become the single byte 80.
std::vector<AppendCase> AppendCases() {
  return {
      {"a new table of raters", Assessment::FE, "", "T01", "Kolleg/in", false,
       kFeHeader + std::string(kRowEnd) + "T01,Kolleg/in," + Fields(',') + std::string(kRowEnd), 2},
      {"a new table of self-assessments", Assessment::SE, "", " T01 ", "", true,
       "Kennung," + Names("SE", ',') + std::string(kRowEnd) + "T01," + Fields(',', true) +
           std::string(kRowEnd),
       2},
      {"one the window started", Assessment::FE,
       kFeHeader + "\r\nT01,Kolleg/in," + Fields(',') + "\r\n", "T02", "Vorgesetzte/r", true,
       "T02,Vorgesetzte/r," + Fields(',', true) + "\r\n", 3},
      {"semicolons, other columns, answers from 36 down, no last line end", Assessment::FE,
       "Zeit;Perspektive;" + Names("item_", ';', 36, -1) + ";Kennung;Notiz\nx;Kollegin;" +
           Fields(';', false, true) + ";T01;n",
       "T02", "Kollege", false, "\n;Kollege;" + Fields(';', false, true) + ";T02;\n", 3},
      {"the id in a column called id, perspective in small letters", Assessment::FE,
       "Nr\tperspektive\tid\t" + Names("FE", '\t') + "\r", "T;1", "Team \"A\"", false,
       "\t\"Team \"\"A\"\"\"\tT;1\t" + Fields('\t') + "\r", 2},
      {"a positional header", Assessment::SE, "Kennung," + Names("A", ',') + "\n", "T01", "", false,
       "T01," + Fields(',') + "\n", 2},
      {"without a perspective column", Assessment::FE, "Kennung," + Names("FE", ',') + "\n", "T01",
       "Kolleg/in", false, "T01," + Fields(',') + "\n", 2},
      {"Windows-1252", Assessment::SE,
       "Kennung;" + Names("SE", ';') + "\r\nM\xFCller;" + Fields(';') + "\r\n",
       "J\xC3\xBCrgen \xE2\x82\xAC", "", false, "J\xFCrgen \x80;" + Fields(';') + "\r\n", 3},
      {"UTF-8 with a byte-order mark", Assessment::SE,
       "\xEF\xBB\xBFKennung;" + Names("SE", ';') + "\r\n", "J\xC3\xBCrgen", "", false,
       "J\xC3\xBCrgen;" + Fields(';') + "\r\n", 2},
      {"an empty file", Assessment::SE, "\r\n", "T01", "", false,
       "Kennung," + Names("SE", ',') + std::string(kRowEnd) + "T01," + Fields(',') +
           std::string(kRowEnd),
       2},
  };
}

// The TEST_F tests below borrow this fixture for its folder. They must not call GetParam, which
// has no value outside TEST_P.
class SheetRowAppendTest : public TempFolderTest, public testing::WithParamInterface<AppendCase> {};

TEST_P(SheetRowAppendTest, AppendsTheRowInTheTablesOwnForm) {
  const AppendCase& entry = GetParam();
  // With nothing in `before` the path only names a file, and AppendSheetRow has to create it.
  const std::string path = entry.before.empty() && entry.name != std::string("an empty file")
                               ? folder.PathOf("neu.csv")
                               : folder.Write("tabelle.csv", entry.before);
  const long line =
      AppendSheetRow(path, {entry.assessment, entry.id, entry.perspective, Sheet(entry.gap)});
  // A file with nothing but a line end counts as empty: its bytes are expected to be replaced by
  // the new header and row, not kept in front of them.
  const std::string kept = entry.name == std::string("an empty file") ? "" : entry.before;
  EXPECT_EQ(ReadBytes(path), kept + entry.appended);
  EXPECT_EQ(line, entry.line);
  // Nothing is left beside it.
  EXPECT_EQ(FolderEntries(folder.Path()).size(), 1U);
}

// Without a name generator GoogleTest numbers the cases, so their names may hold blanks and
// commas; operator<< shows them.
INSTANTIATE_TEST_SUITE_P(Tables, SheetRowAppendTest, testing::ValuesIn(AppendCases()));

// The row reads back as the sheet, with the id and perspective, by the rules of the tables.
TEST_F(SheetRowAppendTest, ReadsBackAsTheSheet) {
  // The first call creates the table and the second appends to it. The second id contains the
  // table's delimiter, so it returns whole only if it was quoted.
  const std::string path = folder.PathOf("fremd.csv");
  AppendSheetRow(path, {Assessment::FE, "T01", "Kolleg/in", Sheet()});
  AppendSheetRow(path, {Assessment::FE, "M\xC3\xBCller, Anna", "Vorgesetzte/r", Sheet(true)});
  TableReading reading;
  // The second sheet leaves item 13 open; under this rule the test expects the row to be read
  // without an error.
  reading.missing = MissingRule::Prorate;
  AnswerTable table(path, TableForm::ExternalAssessments, std::string("Kennung"), reading,
                    "Perspektive");
  AnswerRow row;
  for (const auto& [id, perspective, gap] :
       {std::tuple{"T01", "Kolleg/in", false},
        std::tuple{"M\xC3\xBCller, Anna", "Vorgesetzte/r", true}}) {
    ASSERT_TRUE(table.Next(row));
    EXPECT_EQ(row.error, "");
    EXPECT_EQ(row.id, id);
    // The perspective comes back in `extra`, because "Perspektive" was named to the table as its
    // additional column.
    EXPECT_EQ(row.extra, perspective);
    EXPECT_EQ(row.feValues, Sheet(gap));
  }
  // Two rows were appended, so a third read must find nothing; the line end after the last row is
  // not a row.
  EXPECT_FALSE(table.Next(row));
}

TEST_F(SheetRowAppendTest, ReadsWhatTheTableHolds) {
  // A table that is not there yet is an answer, not an error.
  EXPECT_FALSE(ReadSheetTable(folder.PathOf("neu.csv"), Assessment::FE).exists);
  // The four rows hold two perspectives: " kolleg/IN " differs from "Kolleg/in" only in blanks and
  // capitals, so it adds none and the first spelling is kept, and the empty field of T3 adds none
  // either. The repeated T1 still counts as a row.
  const std::string path = folder.Write(
      "fremd.csv", "Kennung;perspektive;" + Names("FE", ';') + "\nT1;Kolleg/in;" + Fields(';') +
                       "\nT1; kolleg/IN ;" + Fields(';') + "\nT2;Vorgesetzte/r;" + Fields(';') +
                       "\nT3;;" + Fields(';') + "\n");
  const SheetTable table = ReadSheetTable(path, Assessment::FE);
  EXPECT_TRUE(table.exists);
  EXPECT_TRUE(table.perspectiveColumn);
  EXPECT_EQ(table.perspectives, (std::vector<std::string>{"Kolleg/in", "Vorgesetzte/r"}));
  EXPECT_EQ(table.rows, 4);
  EXPECT_FALSE(ReadSheetTable(folder.Write("selbst.csv", "Kennung," + Names("SE", ',') + "\n"),
                              Assessment::SE)
                   .perspectiveColumn);
}

struct RefusalCase {
  const char* name;
  Assessment assessment;
  std::string file;
  // Empty means that no file is made, and then none may exist after the refusal either.
  std::string before;
  std::string id;
  std::string perspective;
  std::string message;  // after the table's path and ": ", or whole where it names no table
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& entry) {
  return out << entry.name;
}

std::vector<RefusalCase> RefusalCases() {
  const std::string self = "Kennung," + Names("SE", ',') + "\n";
  return {
      {"the FE sheet to self-assessments", Assessment::FE, "t.csv", self, "T01", "Kolleg/in",
       "the FE sheet cannot be appended to {}: line 1: the header row names answers of the other "
       "assessment (\"SE1\"); this table holds the external assessments"},
      {"a survey of both assessments", Assessment::SE, "t.csv",
       "Kennung," + Names("SE", ',') + "," + Names("FE", ',') + "\n", "T01", "",
       "the SE sheet cannot be appended to {}: its header names the answers of both assessments "
       "(\"FE1\"); the sheet goes into a table of its own assessment only"},
      {"no answer columns", Assessment::SE, "t.csv", "Kennung,Name\n", "T01", "",
       "the SE sheet cannot be appended to {}: line 1: the header row names no answer columns "
       "(SE1..SE36, item1..item36 or 1..36) and has no 37 columns (an id and 36 answers) "
       "separated by comma, semicolon or tab; name other answer columns with --columns (e.g. "
       "--columns \"A{n}\")"},
      {"an SPSS data file", Assessment::SE, "t.sav", "$FL2", "T01", "",
       "{}: rows are appended to CSV tables, not to an SPSS data file"},
      {"UTF-16", Assessment::SE, "t.csv", "\xFF\xFEK\0", "T01", "",
       "{}: the table is UTF-16; rows are appended to tables in UTF-8 or Windows-1252"},
      {"a character Windows-1252 has not", Assessment::SE, "t.csv",
       "Kennung;" + Names("SE", ';') + "\r\nM\xFCller;" + Fields(';') + "\r\n",
       "\xC5\x81"
       "ukasz",
       "",
       "{}: the table is written in Windows-1252, which has no character for every one of the "
       "id \"\xC5\x81ukasz\""},
      {"a second self-assessment", Assessment::SE, "t.csv",
       self + "T01," + Fields(',') + "\nT02," + Fields(',') + "\n", " T02", "",
       "{}: \"T02\" has a self-assessment already, on line 3"},
      {"no id", Assessment::FE, "t.csv", "", " ", "Kolleg/in",
       "the id is empty: a row needs the id of its person"},
      {"no perspective", Assessment::FE, "t.csv", "", "T01", " ",
       "the perspective is empty: a rater's row needs the rater's perspective"},
  };
}

class SheetRowRefusalTest : public TempFolderTest,
                            public testing::WithParamInterface<RefusalCase> {};

TEST_P(SheetRowRefusalTest, RefusesARowThatDoesNotFitAndLeavesTheTable) {
  const RefusalCase& entry = GetParam();
  const std::string path =
      entry.before.empty() ? folder.PathOf(entry.file) : folder.Write(entry.file, entry.before);
  std::string message = entry.message;
  if (const std::size_t at = message.find("{}"); at != std::string::npos) {
    // Fills in the first "{}" only, two characters long, so a message can name the path once.
    message.replace(at, 2, path);
  }
  // The sheet itself is complete in each case, so the refusal has to come from the table, the id
  // or the perspective.
  EXPECT_FAILS_WITH(AppendSheetRow(path, {entry.assessment, entry.id, entry.perspective, Sheet()}),
                    message);
  // A refused row must neither start a new table nor leave another file in the folder.
  EXPECT_EQ(FolderEntries(folder.Path()).size(), entry.before.empty() ? 0U : 1U);
  if (!entry.before.empty()) {
    EXPECT_EQ(ReadBytes(path), entry.before);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, SheetRowRefusalTest, testing::ValuesIn(RefusalCases()));

}  // namespace
