#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/utf8_code_points.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "tables/answer_table.h"

// Tables as survey tools and spreadsheets save them: UTF-8 with or without a byte-order mark,
// UTF-16 with one, Windows-1252 when asked for. Whatever the encoding, the rows read are the
// same; a byte that is no text stops the reading at its line wherever it stands, also in a
// column that is not read.
namespace {

const std::string kNotUtf8 =
    ": the table is not UTF-8; if it was saved by a Windows program, try --encoding cp1252";

std::string AnswerHeader() {
  std::string header;
  for (const char* sheet : {"SE", "FE"}) {
    for (int item = 1; item <= 36; ++item) {
      header += ";" + std::string(sheet) + std::to_string(item);
    }
  }
  return header;
}

// 72 answers, all 2, but the eleventh `eleventh`.
std::string Answers(const std::string& eleventh = "2") {
  std::string answers;
  for (int column = 1; column <= 72; ++column) {
    answers += ";" + (column == 11 ? eleventh : std::string("2"));
  }
  return answers;
}

// Ids and free text with umlauts, €, a line break in quotes, and a bad answer on line 5.
std::string Survey() {
  return "Kennung;Bemerkung" + AnswerHeader() + "\r\n" +                         // line 1
         "J\xC3\xBCrgen Wei\xC3\x9F;sch\xC3\xB6n, danke" + Answers() + "\r\n" +  // 2
         "Zo\xC3\xAB;\"zwei\r\nZeilen: 5 \xE2\x82\xAC\"" + Answers() + "\r\n" +  // 3, 4
         "\xC3\x98rsted;" + Answers("7") + "\r\n";                               // 5
}

// The UTF-8 text as code points, to be written in another encoding.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
  std::vector<std::uint32_t> points;
  while (!text.empty()) {
    const std::optional<CodePoint> point = DecodeAt(text);
    if (!point) {
      ADD_FAILURE() << "no UTF-8";
      return points;
    }
    points.push_back(point->value);
    text.remove_prefix(point->length);
  }
  return points;
}

std::string Utf16(std::string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const std::uint32_t point : CodePoints(text)) {
    const auto high = static_cast<char>(point >> 8U);
    const auto low = static_cast<char>(point & 0xFFU);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

std::string Windows1252(std::string_view text) {
  std::string bytes;
  for (const std::uint32_t point : CodePoints(text)) {
    if (point == 0x20AC) {
      bytes += '\x80';
    } else if (point <= 0xFF && (point < 0x80 || point >= 0xA0)) {
      bytes += static_cast<char>(point);
    } else {
      ADD_FAILURE() << "not in Windows-1252: U+" << std::hex << point;
    }
  }
  return bytes;
}

struct Read {
  std::string id;
  std::string remark;
  std::string error;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << read.id << " | " << read.remark << " | " << read.error;
}

std::vector<Read> ReadSurvey(const std::string& path, TextEncoding encoding) {
  TableReading reading;
  reading.encoding = encoding;
  AnswerTable table(path, TableForm::BothAssessments, std::string("Kennung"), reading, "Bemerkung");
  std::vector<Read> rows;
  AnswerRow row;
  while (table.Next(row)) {
    rows.push_back({std::string(row.id), std::string(row.extra), row.error});
  }
  return rows;
}

struct EncodingCase {
  std::string name;
  std::string bytes;
  TextEncoding encoding;
};

void PrintTo(const EncodingCase& encoding, std::ostream* out) {
  *out << encoding.name;
}

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, ReadsTheRowsOfTheUtf8Table) {
  TempFolder folder;
  const std::vector<Read> rows =
      ReadSurvey(folder.Write("table.csv", GetParam().bytes), GetParam().encoding);
  const std::vector<Read> expected{
      {"J\xC3\xBCrgen Wei\xC3\x9F", "sch\xC3\xB6n, danke", ""},
      {"Zo\xC3\xAB", "zwei\r\nZeilen: 5 \xE2\x82\xAC", ""},
      {"\xC3\x98rsted", "",
       "line 5, SE11 (\"SE11\"): \"7\" is not an answer; accepted: 1..4, \"Trifft voll zu\", "
       "\"Trifft zu\", \"Trifft teilweise zu\", \"Trifft nicht zu\""}};
  EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodingTest,
    testing::Values(EncodingCase{"Utf8", Survey(), TextEncoding::Utf8},
                    EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF" + Survey(), TextEncoding::Utf8},
                    // A program that writes the mark writes the encoding it names.
                    EncodingCase{"Utf8WithMarkWhereWindows1252IsAskedFor",
                                 "\xEF\xBB\xBF" + Survey(), TextEncoding::Windows1252},
                    EncodingCase{"Utf16LittleEndian", Utf16(Survey(), false), TextEncoding::Utf8},
                    EncodingCase{"Utf16BigEndian", Utf16(Survey(), true), TextEncoding::Utf8},
                    EncodingCase{"Windows1252", Windows1252(Survey()), TextEncoding::Windows1252}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

struct BadByteCase {
  std::string name;
  std::string table;
  long line;
};

void PrintTo(const BadByteCase& badByte, std::ostream* out) {
  *out << badByte.name;
}

// The first bad byte stops the reading, whichever way the table is read: row by row, or for
// the ids alone, as a survey export is read first.
class BadByteTest : public testing::TestWithParam<BadByteCase> {
 protected:
  TempFolder folder;
};

TEST_P(BadByteTest, StopsTheReadingAtItsLine) {
  const std::string path = folder.Write("table.csv", GetParam().table);
  const std::string message = "line " + std::to_string(GetParam().line) + kNotUtf8;
  EXPECT_FAILS_WITH(
      {
        AnswerTable table(path, TableForm::BothAssessments, std::string("Kennung"));
        AnswerRow row;
        while (table.Next(row)) {
        }
      },
      message);
  EXPECT_FAILS_WITH(
      {
        AnswerTable table(path, TableForm::BothAssessments, std::string("Kennung"));
        std::string_view id;
        long line = 0;
        while (table.NextId(id, line)) {
        }
      },
      message);
}

// "ü" as Windows-1252 writes it, in place of the first "ü" of the UTF-8 text.
std::string WithWindowsUmlaut(std::string text) {
  return text.replace(text.find("\xC3\xBC"), 2, "\xFC");
}

// Rows enough that the bad byte comes in another piece of the file than the header; each row
// two lines, the second in quotes.
std::string LongSurvey(int rows, int badRow) {
  std::string table = "Kennung;Bemerkung" + AnswerHeader() + "\n";
  for (int row = 1; row <= rows; ++row) {
    table += "P" + std::to_string(row) + ";\"Zeile\r\n" + (row == badRow ? "\xFC" : "u") + "\"" +
             Answers() + "\r\n";
  }
  return table;
}

INSTANTIATE_TEST_SUITE_P(
    Places, BadByteTest,
    testing::Values(BadByteCase{"InTheHeader",
                                WithWindowsUmlaut("Kennung;\xC3\xBC" + AnswerHeader() + "\n"), 1},
                    BadByteCase{"InAnId", WithWindowsUmlaut(Survey()), 2},
                    BadByteCase{"InAColumnNotRead",
                                "Kennung;Bemerkung" + AnswerHeader() + "\n\nP1;ok" + Answers() +
                                    "\nP2;\xE4" + Answers() + "\n",
                                4},
                    BadByteCase{"AfterALineEndInQuotes",
                                Survey() + "P9;\"a\rb\r\n\x80\"" + Answers() + "\r\n", 8},
                    BadByteCase{"AfterTheLastRow", Survey() + "\r\n\xFF", 7},
                    BadByteCase{"CutOffAtTheEnd", Survey() + "\xE2\x82", 6},
                    BadByteCase{"InAPieceAfterTheFirst", LongSurvey(3000, 2999), 5999}),
    [](const testing::TestParamInfo<BadByteCase>& info) { return info.param.name; });

TEST(AnswerTable, FaultAfterAUtf8MarkIsNotBlamedOnTheEncoding) {
  TempFolder folder;
  TableReading reading;
  reading.encoding = TextEncoding::Windows1252;
  const std::string path = folder.Write("table.csv", "\xEF\xBB\xBF" + WithWindowsUmlaut(Survey()));
  EXPECT_FAILS_WITH(
      AnswerTable(path, TableForm::BothAssessments, std::string("Kennung"), reading),
      "line 2: the table is not UTF-8, though it starts with a UTF-8 byte-order mark");
}

// Read as Windows-1252, every umlaut of a UTF-8 table would become two characters: the table is
// refused at its first one, but where a byte-order mark names the encoding; ASCII alone reads
// alike either way.
TEST(AnswerTable, RefusesAUtf8TableAskedToBeReadAsWindows1252) {
  TempFolder folder;
  TableReading reading;
  reading.encoding = TextEncoding::Windows1252;
  EXPECT_FAILS_WITH(AnswerTable(folder.Write("table.csv", Survey()), TableForm::BothAssessments,
                                std::string("Kennung"), reading),
                    "line 2: the table is UTF-8, not Windows-1252: read as Windows-1252, "
                    "\"\xC3\xBC\" would become \"\xC3\x83\xC2\xBC\"; leave out --encoding cp1252");
  const std::string ascii = "Kennung;Bemerkung" + AnswerHeader() + "\nP1;ok" + Answers() + "\n";
  AnswerTable table(folder.Write("ascii.csv", ascii), TableForm::BothAssessments,
                    std::string("Kennung"), reading);
  AnswerRow row;
  ASSERT_TRUE(table.Next(row));
  EXPECT_EQ(row.id, "P1");
  EXPECT_EQ(row.error, "");
}

// The share of the file read grows with the rows, to all of it: counted in the file's bytes,
// not in the bytes of the text they are decoded to.
TEST(AnswerTable, ShareReadOfADecodedTableIsTheShareOfTheFile) {
  TempFolder folder;
  const int rows = 4000;
  const std::string path = folder.Write("table.csv", Utf16(LongSurvey(rows, 0), false));
  AnswerTable table(path, TableForm::BothAssessments, std::string("Kennung"));
  AnswerRow row;
  double last = 0;
  for (int read = 1; table.Next(row); ++read) {
    ASSERT_EQ(row.error, "");
    const std::optional<double> share = table.ShareRead();
    ASSERT_TRUE(share);
    EXPECT_GE(*share, last);
    last = *share;
    if (read == rows / 2) {
      EXPECT_NEAR(*share, 0.5, 0.01);
    }
  }
  EXPECT_EQ(table.ShareRead(), 1.0);
}

}  // namespace
