/*
 * Writes small CSV tables into a temporary folder and checks what AnswerTable reads from them.
 * Header, Answers and Row build a good table, WithField, Short and Long spoil one row of it, and
 * ReadAll collects id, error and two answers per row. The tests go from finding the delimiter over
 * bad rows, captions and named columns to tables refused as a whole. Two kinds of failure are kept
 * apart: a bad row carries its message in AnswerRow and reading goes on, while a bad table makes
 * the constructor or the first read fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_message.h"
#include "support/temp_folder.h"
#include "tables/answer_table.h"

// Tables of rows as survey tools export them: the delimiter is found from the header
// row, and every row that cannot be scored says where it went wrong.
namespace {

// Gives 73 columns, "id", SE1 to SE36 and FE1 to FE36, without a line end.
std::string Header(char delimiter) {
  std::string header = "id";
  for (const char* sheet : {"SE", "FE"}) {
    for (int item = 1; item <= 36; ++item) {
      // The std::string is needed: a char added to a char pointer would move the pointer instead
      // of joining text.
      header += delimiter + std::string(sheet) + std::to_string(item);
    }
  }
  return header;
}

// An id and 72 answers, item i of SE answered (i % 4) + 1 and of FE 4 - (i % 4).
std::vector<std::string> Answers(const std::string& id) {
  // The id is field 0, which puts SE item i at index i and FE item i at 36 + i. Other helpers and
  // tests count on these places.
  std::vector<std::string> fields{id};
  for (int item = 1; item <= 36; ++item) {
    fields.push_back(std::to_string(item % 4 + 1));
  }
  for (int item = 1; item <= 36; ++item) {
    fields.push_back(std::to_string(4 - item % 4));
  }
  return fields;
}

// Joins the fields as they are, without quoting. A field that holds the delimiter or a line end
// has to bring its own quotes, and there must be at least one field.
std::string Row(const std::vector<std::string>& fields, char delimiter) {
  std::string row = fields.front();
  for (std::size_t column = 1; column < fields.size(); ++column) {
    row += delimiter + fields[column];
  }
  return row;
}

struct Read {
  std::string id;
  std::string error;
  // SE1 and FE36 are the first and the last answer of a row in Header's order, so shifted columns
  // would show. Both stay 0, which is no answer, when the row has an error.
  int seItem1 = 0;
  int feItem36 = 0;
};

std::vector<Read> ReadAll(const std::string& path) {
  AnswerTable table(path);
  std::vector<Read> rows;
  AnswerRow row;
  while (table.Next(row)) {
    // The values are looked at only in a row without an error. The id is copied into a string
    // because the same AnswerRow is filled again by the next call.
    rows.push_back({std::string(row.id), row.error, row.error.empty() ? row.seValues[1] : 0,
                    row.error.empty() ? row.feValues[36] : 0});
  }
  return rows;
}

class AnswerTableTest : public testing::TestWithParam<char> {
 protected:
  TempFolder folder;
};

TEST_P(AnswerTableTest, FindsTheDelimiterFromTheHeaderRow) {
  const char delimiter = GetParam();
  // The lines end in CR LF here; many of the tables below use a bare LF.
  const std::string path =
      folder.Write("table.csv", Header(delimiter) + "\r\n" + Row(Answers("a-1"), delimiter) +
                                    "\r\n" + Row(Answers("a-2"), delimiter) + "\r\n");
  const std::vector<Read> rows = ReadAll(path);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].id, "a-1");
  EXPECT_EQ(rows[0].error, "");
  // Item 1 of SE is 1 % 4 + 1 = 2, item 36 of FE is 4 - 36 % 4 = 4.
  EXPECT_EQ(rows[0].seItem1, 2);
  EXPECT_EQ(rows[0].feItem36, 4);
  EXPECT_EQ(rows[1].id, "a-2");
}

// Test names may hold only letters, digits and underscores, so the delimiters are spelled out.
INSTANTIATE_TEST_SUITE_P(Delimiters, AnswerTableTest, testing::Values(',', ';', '\t'),
                         [](const testing::TestParamInfo<char>& info) {
                           return info.param == ','   ? "Comma"
                                  : info.param == ';' ? "Semicolon"
                                                      : "Tab";
                         });

// A header whose names hold another candidate delimiter, in quotes, and a byte-order mark.
TEST(AnswerTable, TakesTheDelimiterThatGivesSeventyThreeColumns) {
  TempFolder folder;
  std::string header = "\xEF\xBB\xBF\"Teilnehmer; Nummer\"";
  for (int column = 1; column <= 72; ++column) {
    // Counting without regard to quotes would go wrong here: the 72 commas inside the names would
    // make 73 columns, and the semicolons, with the one inside the first name, 74. Only by
    // skipping quoted text does the semicolon come out right.
    header += ";\"Frage " + std::to_string(column) + ", Antwort\"";
  }
  // Row does not quote, so the id brings its quotes along; they protect its semicolon and are not
  // part of the id that is read.
  std::vector<std::string> fields = Answers("\"1;2\"");
  const std::vector<Read> rows =
      ReadAll(folder.Write("table.csv", header + "\n" + Row(fields, ';') + "\n"));
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].id, "1;2");
  EXPECT_EQ(rows[0].error, "");
}

struct BadRowCase {
  std::string name;
  // The row's text without its line end, which the test adds.
  std::string row;
  // The whole message, compared in full.
  std::string error;
};

void PrintTo(const BadRowCase& badRow, std::ostream* out) {
  *out << badRow.name;
}

// Counts columns from 1, as the messages do: 1 is the id, 2 is SE1, 37 is SE36, 38 is FE1 and 73
// is FE36. The text goes in raw, so a case can pass blanks or quotes of its own.
std::string WithField(std::size_t column, const std::string& text) {
  std::vector<std::string> fields = Answers("p");
  fields[column - 1] = text;
  return Row(fields, ',');
}

// Drops FE36 and its comma, leaving 72 columns.
std::string Short() {
  std::vector<std::string> fields = Answers("p");
  fields.pop_back();
  return Row(fields, ',');
}

// Adds an empty field, which is no more than a comma at the end of the row, and still counts as
// column 74.
std::string Long() {
  std::vector<std::string> fields = Answers("p");
  fields.emplace_back("");
  return Row(fields, ',');
}

// What the message of an answer that cannot be read says is accepted instead.
const std::string kAccepted =
    R"(accepted: 1..4, "Trifft voll zu", "Trifft zu", "Trifft teilweise zu", "Trifft nicht zu")";

// Stands below kAccepted because it uses it: objects of one file are initialized in the order they
// are defined. Column 40 is FE3, as 40 - 1 - 36 = 3. The fraction is given with blanks around it,
// but the message quotes it without them. The open quote is in the last column, so the row has its
// 73 fields and the quote is the one thing wrong.
const std::vector<BadRowCase> kBadRows{
    {"ShortRow", Short(), "line 3: 72 columns instead of 73"},
    {"LongRow", Long(), "line 3: 74 columns instead of 73"},
    {"AnswerSeven", WithField(12, "7"),
     R"(line 3, SE11 ("SE11"): "7" is not an answer; )" + kAccepted},
    {"AnswerZeroInTheLastColumn", WithField(73, "0"),
     R"(line 3, FE36 ("FE36"): "0" is not an answer; )" + kAccepted},
    {"Letters", WithField(2, "abc"),
     R"(line 3, SE1 ("SE1"): "abc" is not an answer; )" + kAccepted},
    {"EmptyAnswer", WithField(40, ""), "line 3, FE3 (\"FE3\"): no answer"},
    {"Fraction", WithField(5, " 3.0 "),
     R"(line 3, SE4 ("SE4"): "3.0" is not an answer; )" + kAccepted},
    {"UnclosedQuote", WithField(73, "\"4"),
     "line 3, column 73: the quoted field has no closing quote"},
};

class BadRowTest : public testing::TestWithParam<BadRowCase> {};

// The bad row sits between two good ones, on line 3 of the file; the rows around it are read.
TEST_P(BadRowTest, NamesTheLineAndColumn) {
  TempFolder folder;
  const std::string good = Row(Answers("ok"), ',');
  const std::vector<Read> rows = ReadAll(folder.Write(
      "table.csv", Header(',') + "\n" + good + "\n" + GetParam().row + "\n" + good + "\n"));
  // An unclosed quote takes the rest of the file into its field.
  const bool unclosed = GetParam().name == "UnclosedQuote";
  // With the open quote the second good row becomes part of the bad row's last field, so only two
  // rows are left. ASSERT keeps the lines below from reaching past the end.
  ASSERT_EQ(rows.size(), unclosed ? 2U : 3U);
  EXPECT_EQ(rows[0].error, "");
  // The id is given along with the error, even when the number of columns is wrong.
  EXPECT_EQ(rows[1].id, "p");
  EXPECT_EQ(rows[1].error, GetParam().error);
  if (!unclosed) {
    EXPECT_EQ(rows[2].error, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadRowTest, testing::ValuesIn(kBadRows),
                         [](const testing::TestParamInfo<BadRowCase>& info) {
                           return info.param.name;
                         });

// The answers are read as profile-file lines are (a sign is allowed), and blanks around them
// are no part of them, as they are none of a caption.
TEST(AnswerTable, ReadsAnswersAsAProfileFileDoes) {
  TempFolder folder;
  const std::vector<Read> rows = ReadAll(folder.Write(
      "table.csv", Header(',') + "\n" + WithField(2, " +3") + "\n" + WithField(2, "\"4\"") + "\n" +
                       WithField(2, "2\t ") + "\n" + WithField(2, " 1 ") + "\n"));
  ASSERT_EQ(rows.size(), 4U);
  // No error is compared here, but a refused row would leave seItem1 at 0 and fail these checks
  // too.
  EXPECT_EQ(rows[0].seItem1, 3);
  EXPECT_EQ(rows[1].seItem1, 4);
  EXPECT_EQ(rows[2].seItem1, 2);
  EXPECT_EQ(rows[3].seItem1, 1);
}

struct CaptionCase {
  std::string text;
  int value;          // 0: refused with the message
  std::string error;  // after "line 2, SE1 (\"SE1\"): "
};

// The quotes make blanks at either end of the caption visible in a failure.
void PrintTo(const CaptionCase& caption, std::ostream* out) {
  *out << '"' << caption.text << '"';
}

class CaptionTest : public testing::TestWithParam<CaptionCase> {};

// Survey tools export labelled answers with the labels the questionnaire shows.
TEST_P(CaptionTest, ReadsTheWindowsCaptionAsItsValue) {
  TempFolder folder;
  // The row has no line end, so this also covers a file whose last line is not closed.
  const std::vector<Read> rows =
      ReadAll(folder.Write("table.csv", Header(',') + "\n" + WithField(2, GetParam().text)));
  ASSERT_EQ(rows.size(), 1U);
  if (GetParam().value == 0) {
    EXPECT_EQ(rows[0].error, "line 2, SE1 (\"SE1\"): " + GetParam().error);
  } else {
    EXPECT_EQ(rows[0].error, "");
    EXPECT_EQ(rows[0].seItem1, GetParam().value);
  }
}

// Case does not matter, nor do blanks around the caption or a doubled one inside it. A full stop,
// a mere part of a caption and a no-break space (the bytes C2 A0) are not forgiven. There is no
// name generator, as texts like these cannot be test names; GoogleTest numbers the cases instead.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionTest,
    testing::Values(CaptionCase{"Trifft voll zu", 4, ""}, CaptionCase{"Trifft zu", 3, ""},
                    CaptionCase{"Trifft teilweise zu", 2, ""},
                    CaptionCase{"Trifft nicht zu", 1, ""}, CaptionCase{"  Trifft zu \t", 3, ""},
                    CaptionCase{"\"Trifft voll zu\"", 4, ""}, CaptionCase{"trifft zu", 3, ""},
                    CaptionCase{"Trifft  zu", 3, ""},
                    CaptionCase{"Trifft zu.", 0, "\"Trifft zu.\" is not an answer; " + kAccepted},
                    CaptionCase{"Trifft", 0, "\"Trifft\" is not an answer; " + kAccepted},
                    CaptionCase{"Trifft zu\xC2\xA0", 0,
                                "\"Trifft zu\xC2\xA0\" is not an answer; " + kAccepted}));

// The same rows, once in the positional layout and once by names in another order,
// among columns a survey tool adds, with a byte-order mark and semicolons.
TEST(AnswerTable, ReadsNamedColumnsAsThePositionalLayout) {
  TempFolder folder;
  const std::vector<std::string> positional = Answers("p-1");
  // Columns: a time stamp, FE36 .. FE1, the id, a comment, SE36 .. SE1.
  std::string header = "\xEF\xBB\xBFZeitstempel";
  // With the time stamp and the comment the table has 75 columns, so it cannot be taken by its
  // column count; the names have to be recognized.
  std::string row = "2024-05-01 10:00";
  for (int item = 36; item >= 1; --item) {
    header += ";fe_" + std::string(item < 10 ? "0" : "") + std::to_string(item);
    // Follows the places set by Answers: FE item i is at 36 + i, so the first round appends FE36
    // from index 72.
    row += ";" + positional[36 + static_cast<std::size_t>(item)];
  }
  header += ";Teilnehmer;Kommentar";
  // If the semicolon inside the quotes split the field, the SE answers after it would move by one
  // column.
  row += ";p-1;\"frei; mit Semikolon\"";
  for (int item = 36; item >= 1; --item) {
    // Written with a blank, mixed case and no leading zero, unlike "fe_01" above, so two spellings
    // are tried in one header.
    header += ";Se " + std::to_string(item);
    row += ";" + positional[static_cast<std::size_t>(item)];
  }
  const std::string named = folder.Write("named.csv", header + "\r\n" + row + "\r\n");
  const std::string plain =
      folder.Write("plain.csv", Header(',') + "\n" + Row(positional, ',') + "\n");

  // The id column has to be named, as the first column holds the time stamp.
  AnswerTable namedTable(named, TableForm::BothAssessments, std::string("Teilnehmer"));
  AnswerTable plainTable(plain);
  AnswerRow fromNames;
  AnswerRow fromPositions;
  ASSERT_TRUE(namedTable.Next(fromNames));
  ASSERT_TRUE(plainTable.Next(fromPositions));
  EXPECT_EQ(fromNames.error, "");
  EXPECT_EQ(fromNames.id, "p-1");
  // Compares the complete sets of values. Answers repeat after four items, so reversed columns
  // read by position would not match.
  EXPECT_EQ(fromNames.seValues, fromPositions.seValues);
  EXPECT_EQ(fromNames.feValues, fromPositions.feValues);
  // There is one row, so the next call has to report the end.
  EXPECT_FALSE(namedTable.Next(fromNames));
}

// A named table reports a bad answer at its own column, and the leftmost first.
TEST(AnswerTable, NamesTheColumnOfABadAnswerInANamedTable) {
  TempFolder folder;
  const std::string path = folder.Write("table.csv", "FE1,SE1,id,x\n5,0,p,\n");
  // The table is refused on opening, because of its header, so the bad answers in its row do not
  // come up. Missing items in sequence are written as a range.
  EXPECT_FAILS_WITH(AnswerTable(path, TableForm::BothAssessments, std::string("id")),
                    "line 1: answer columns missing from the header row: SE2-SE36, FE2-FE36");
  std::string header = "x";
  for (int item = 36; item >= 1; --item) {
    // The columns after "x" run SE36, FE36, SE35, FE35, SE34 and so on, against the order of the
    // items.
    header += ",SE" + std::to_string(item) + ",FE" + std::to_string(item);
  }
  std::vector<std::string> fields{"p"};
  for (int column = 1; column <= 72; ++column) {
    // Field 5 is SE34 and field 9 is SE32. Going by item number, SE32 would be reported first;
    // going by column, it has to be SE34.
    fields.emplace_back(column == 5 ? "7" : column == 9 ? "x" : "1");
  }
  const std::vector<Read> rows =
      ReadAll(folder.Write("table.csv", header + "\n" + Row(fields, ',')));
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].error, "line 2, SE34 (\"SE34\"): \"7\" is not an answer; " + kAccepted);
}

TEST(AnswerTable, CountsLinesInsideQuotedFields) {
  TempFolder folder;
  const std::string path = folder.Write(
      "table.csv", "\"id\nwith a line end\"" + Header(',').substr(2) + "\n" +
                       WithField(1, "\"two\r\nlines\"") + "\n" + WithField(3, "5") + "\n");
  const std::vector<Read> rows = ReadAll(path);
  ASSERT_EQ(rows.size(), 2U);
  // The line end inside the quotes is kept as written, both characters of it.
  EXPECT_EQ(rows[0].id, "two\r\nlines");
  EXPECT_EQ(rows[1].error, "line 5, SE2 (\"SE2\"): \"5\" is not an answer; " + kAccepted);
}

struct BadTableCase {
  std::string name;
  // The entire file, header row included.
  std::string bytes;
  std::string error;
};

void PrintTo(const BadTableCase& badTable, std::ostream* out) {
  *out << badTable.name;
}

class BadTableTest : public testing::TestWithParam<BadTableCase> {};

TEST_P(BadTableTest, IsRefusedWithItsHeaderRow) {
  TempFolder folder;
  const std::string path = folder.Write("table.csv", GetParam().bytes);
  // Opening alone has to fail; no row is asked for.
  EXPECT_FAILS_WITH(AnswerTable table(path), GetParam().error);
}

// A header of columns named "c1", "c2" ...: no answer names.
std::string Unnamed(int columns) {
  // Starts with one column and adds the rest: 3 gives "c1,c2,c3".
  std::string header = "c1";
  for (int column = 2; column <= columns; ++column) {
    header += ",c" + std::to_string(column);
  }
  return header;
}

const std::string kNoColumns =
    "line 1: the header row names no answer columns (SE1..SE36 and FE1..FE36, also written "
    "se_01, FE.36 or SE 7) and has no 73 columns (an id and 72 answers) separated by comma, "
    "semicolon or tab; name other answer columns with --se-columns and --fe-columns (e.g. "
    "--se-columns \"SE01_{n:02}\")";

// 72 and 74 columns lie on either side of the 73 that would be accepted without names. Cutting
// three characters off Header removes "id," and leaves SE1 in the first column. A pipe is not
// among the delimiters, so that header is a single column, and so is the one behind an open quote,
// which takes in the whole file.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    testing::Values(BadTableCase{"Empty", "", "the table is empty"},
                    BadTableCase{"BlankLinesOnly", "\r\n  \n\t\n", "the table is empty"},
                    BadTableCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF\n", "the table is empty"},
                    BadTableCase{"SeventyTwoColumns", Unnamed(72) + "\n", kNoColumns},
                    BadTableCase{"SeventyFourColumns", Unnamed(74) + "\n", kNoColumns},
                    BadTableCase{"NoIdColumn", Header(',').substr(3) + "\n",
                                 "line 1: the first column, \"SE1\", is an answer column; name "
                                 "the id column with --id NAME"},
                    BadTableCase{"PipeDelimited", Header('|') + "\n", kNoColumns},
                    BadTableCase{"UnclosedQuote", "\"" + Header(',') + "\n", kNoColumns}),
    [](const testing::TestParamInfo<BadTableCase>& info) { return info.param.name; });

// Blank lines are skipped between rows; a spreadsheet may also leave some before the header.
TEST(AnswerTable, SkipsBlankLinesBeforeTheHeaderAndCountsThem) {
  TempFolder folder;
  const std::vector<Read> rows = ReadAll(folder.Write(
      "table.csv", "\xEF\xBB\xBF\r\n  \n\t\r" + Header(',') + "\n\n" + WithField(4, "9") + "\n"));
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].error, "line 6, SE3 (\"SE3\"): \"9\" is not an answer; " + kAccepted);
  const std::string bad = folder.Write("bad.csv", "\n\n" + Unnamed(3) + "\n");
  EXPECT_FAILS_WITH(AnswerTable table(bad), "line 3" + kNoColumns.substr(6));
}

// A header row without rows below it (blank lines aside) is an empty table too, however the
// rows are read.
TEST(AnswerTable, SaysThatATableOfAHeaderAloneIsEmpty) {
  TempFolder folder;
  const std::string message = "the table is empty: it has no rows below its header row";
  // The header once with a line end, once without and once followed by blank lines, with a
  // different delimiter each time.
  for (const std::string& bytes : {Header(',') + "\n", Header(';'), Header('\t') + "\r\n\r\n\n"}) {
    const std::string path = folder.Write("table.csv", bytes);
    // Opening and the first read stand in one block, so the test does not fix which of the two
    // reports the empty table.
    EXPECT_FAILS_WITH(
        {
          AnswerTable table(path);
          AnswerRow row;
          table.Next(row);
        },
        message);
    // The same through NextId, which reads ids without the answers and has to end in the same
    // message.
    EXPECT_FAILS_WITH(
        {
          AnswerTable table(path);
          std::string_view id;
          long line = 0;
          table.NextId(id, line);
        },
        message);
  }
}

// An id is taken without the blanks around it; a row without one cannot be anyone's.
TEST(AnswerTable, IdsLoseTheirBlanksAndAnEmptyOneIsAnError) {
  TempFolder folder;
  const std::vector<Read> rows =
      ReadAll(folder.Write("table.csv", Header(',') + "\n" + Row(Answers(" T03\t"), ',') + "\n" +
                                            Row(Answers("  "), ',') + "\n"));
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].id, "T03");
  EXPECT_EQ(rows[0].error, "");
  EXPECT_EQ(rows[1].id, "");
  EXPECT_EQ(rows[1].error, "line 3: the id is empty");
}

TEST(AnswerTable, MissingFileGivesTheFileError) {
  TempFolder folder;
  // PathOf gives a path in the folder without writing anything there, unlike Write.
  EXPECT_FAILS_WITH(AnswerTable table(folder.PathOf("missing.csv")), "File not found");
}

}  // namespace
