/*
 * Runs one table of CSV texts through the ways CsvRecordReader can read them and expects the same
 * records from each. ReadAll collects what Read gives and is compared with the written-out
 * records; the tests of ReadField and ReadFields derive their expectations from those same
 * records, so a case added to kCases runs through four tests. Piece sizes vary because the
 * reader's state has to survive the border between two pieces. The last test covers
 * TakeRecordText, which takes the first record off an input that a reader then continues.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "files/byte_input.h"
#include "support/temp_folder.h"
#include "tables/csv_record_reader.h"

// Records of a CSV table as RFC 4180 writes them, and what spreadsheets add to that.
namespace {

struct Record {
  std::vector<std::string> fields;
  // Where the record starts, counted from 1; line ends inside its quoted fields show only in the
  // number of the record after it.
  long line;
  bool unclosedQuote = false;
  bool strayQuote = false;

  // Compares the line and both flags too, so a case that leaves the flags out expects them to be
  // false.
  bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* out) {
  *out << "line " << record.line << (record.unclosedQuote ? " (unclosed)" : "")
       << (record.strayQuote ? " (stray quote)" : "") << ":";
  for (const std::string& field : record.fields) {
    *out << " [" << field << "]";
  }
}

struct ReaderCase {
  // Becomes part of the test's name, so it must be unique in kCases and made of letters and
  // digits.
  std::string name;
  std::string bytes;
  char delimiter;
  std::vector<Record> records;
};

void PrintTo(const ReaderCase& readerCase, std::ostream* out) {
  *out << readerCase.name;
}

std::vector<Record> ReadAll(ByteInput& input, char delimiter) {
  CsvRecordReader reader(input, delimiter);
  std::vector<Record> records;
  CsvRecord record;
  while (reader.Read(record)) {
    // The fields of a CsvRecord are string views; their text is copied here because the same
    // record is filled again by the next Read.
    records.push_back({{record.fields.begin(), record.fields.end()},
                       record.line,
                       record.unclosedQuote,
                       record.strayQuote});
  }
  return records;
}

const std::vector<ReaderCase> kCases{
    {"PlainFields", "a,b,c\n1,2,3\n", ',', {{{"a", "b", "c"}, 1}, {{"1", "2", "3"}, 2}}},
    {"NoLineEndAtTheEnd", "a,b\n1,2", ',', {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"CrLfAndLoneCr",
     "a;b\r\n1;2\r3;4\r\n",
     ';',
     {{{"a", "b"}, 1}, {{"1", "2"}, 2}, {{"3", "4"}, 3}}},
    {"Tabs", "a\tb,c\n", '\t', {{{"a", "b,c"}, 1}}},
    {"EmptyFields", ",,\n", ',', {{{"", "", ""}, 1}}},
    {"EmptyLinesAreNoRecords", "\n\r\na\n\n\nb\n", ',', {{{"a"}, 3}, {{"b"}, 6}}},
    {"QuotedDelimiterAndQuote",
     "\"x,y\",\"say \"\"hi\"\"\",\"\"\n",
     ',',
     {{{"x,y", "say \"hi\"", ""}, 1}}},
    {"QuotedLineEndsCountAsLines",
     "\"one\r\ntwo\nthree\rfour\",z\nnext\n",
     ',',
     {{{"one\r\ntwo\nthree\rfour", "z"}, 1}, {{"next"}, 5}}},
    {"BytesAfterTheClosingQuote", "\"ab\"c,d\n", ',', {{{"abc", "d"}, 1, false, true}}},
    {"QuoteInsideAPlainField", "a\"b,c\n", ',', {{{"a\"b", "c"}, 1, false, true}}},
    {"StrayQuoteInOneRecordOnly", "a\"b\n\"c\"\n", ',', {{{"a\"b"}, 1, false, true}, {{"c"}, 2}}},
    {"UnclosedQuoteRunsToTheEnd", "a,\"b\nc,d\n", ',', {{{"a", "b\nc,d\n"}, 1, true}}},
    {"Utf8PassesThrough", "Müller,\xE2\x80\xAF\n", ',', {{{"Müller", "\xE2\x80\xAF"}, 1}}},
};

class CsvRecordReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(CsvRecordReaderTest, ReadsTheRecords) {
  ByteInput input(ByteInput::InMemory{GetParam().bytes});
  EXPECT_EQ(ReadAll(input, GetParam().delimiter), GetParam().records);
}

// The same bytes read in pieces of every small size, so that each quote, doubled quote and CR LF
// also falls on the border between two pieces; from a file too.
TEST_P(CsvRecordReaderTest, ReadsTheSameAcrossPieceBorders) {
  const TempFolder folder;
  const std::string path = folder.Write("table.csv", GetParam().bytes);
  for (std::size_t pieceSize = 1; pieceSize <= 7; ++pieceSize) {
    // Reading uses an input up, so each piece size gets a new one.
    ByteInput memory(ByteInput::InMemory{GetParam().bytes, pieceSize});
    EXPECT_EQ(ReadAll(memory, GetParam().delimiter), GetParam().records)
        << "pieces of " << pieceSize << " in memory";
    ByteInput file(path, pieceSize);
    EXPECT_EQ(ReadAll(file, GetParam().delimiter), GetParam().records)
        << "pieces of " << pieceSize << " from a file";
  }
}

// One field of each record, as the ids of a table are read first: the field Read gives, on the
// line it gives, whether the record is plain or quoted, whole or in pieces; empty beyond the
// record's last field.
TEST_P(CsvRecordReaderTest, ReadsOneFieldAsTheWholeRecordHasIt) {
  for (std::size_t pieceSize : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    // The widest record in kCases has three fields, so column 3 lies beyond the end of each and
    // must come back empty while the record is still reported.
    for (std::size_t column = 0; column < 4; ++column) {
      ByteInput input(ByteInput::InMemory{GetParam().bytes, pieceSize});
      CsvRecordReader reader(input, GetParam().delimiter);
      std::vector<std::pair<std::string, long>> fields;
      std::string_view field;
      long line = 0;
      while (reader.ReadField(column, field, line)) {
        fields.emplace_back(field, line);
      }
      std::vector<std::pair<std::string, long>> expected;
      for (const Record& record : GetParam().records) {
        expected.emplace_back(column < record.fields.size() ? record.fields[column] : "",
                              record.line);
      }
      EXPECT_EQ(fields, expected) << "column " << column << ", pieces of " << pieceSize;
    }
  }
}

// Some fields of each record, as a result table is read for its columns: the fields Read gives,
// their count and line; empty beyond the record's last field.
TEST_P(CsvRecordReaderTest, ReadsSomeFieldsAsTheWholeRecordHasThem) {
  for (std::size_t pieceSize : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    // The empty list still has to step through the records and give count and line. The list 1, 3
    // skips fields before and between the wanted ones, and 5 lies beyond the widest record.
    for (const std::vector<std::size_t>& columns :
         {std::vector<std::size_t>{}, std::vector<std::size_t>{0}, std::vector<std::size_t>{1, 3},
          std::vector<std::size_t>{0, 1, 2, 5}}) {
      ByteInput input(ByteInput::InMemory{GetParam().bytes, pieceSize});
      CsvRecordReader reader(input, GetParam().delimiter);
      std::vector<std::tuple<std::vector<std::string>, std::size_t, long>> read;
      std::vector<std::string_view> fields;
      std::size_t count = 0;
      long line = 0;
      while (reader.ReadFields(columns, fields, count, line)) {
        read.emplace_back(std::vector<std::string>(fields.begin(), fields.end()), count, line);
      }
      std::vector<std::tuple<std::vector<std::string>, std::size_t, long>> expected;
      for (const Record& record : GetParam().records) {
        std::vector<std::string> some;
        some.reserve(columns.size());
        for (const std::size_t column : columns) {
          some.push_back(column < record.fields.size() ? record.fields[column] : "");
        }
        // The count is that of the whole record, not of the columns asked for: for a,b,c and
        // columns 1, 3 the fields are b and an empty one, the count 3.
        expected.emplace_back(some, record.fields.size(), record.line);
      }
      EXPECT_EQ(read, expected) << columns.size() << " columns, pieces of " << pieceSize;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, CsvRecordReaderTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                           return info.param.name;
                         });

TEST(TakeRecordText, TakesTheFirstRecordThroughItsLineEnd) {
  ByteInput input(ByteInput::InMemory{"\"a\r\nb\";c\r\n1;2\n"});
  EXPECT_EQ(TakeRecordText(input), "\"a\r\nb\";c\r\n");
  CsvRecordReader reader(input, ';', 3);
  CsvRecord record;
  ASSERT_TRUE(reader.Read(record));
  EXPECT_EQ(record.line, 3);
  EXPECT_EQ(record.fields, (std::vector<std::string_view>{"1", "2"}));
}

}  // namespace
