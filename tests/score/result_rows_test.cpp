/*
 * Compares whole rows, byte for byte, with what ResultRows returns for a header, a scored profile
 * and a failed one, and tests field quoting separately through AppendCsvField. The scored tests
 * start from the same AScore() and change or reset single figures, so a difference in the row can
 * be traced to that change. Expected rows are typed with a plain line feed and pass through Row(),
 * which gives them the system's line end.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/scoring.h"
#include "score/result_rows.h"
#include "system/platform.h"
#include "tables/csv_field.h"

// The output table: its columns, a scored and a failed row, and RFC 4180 quoting.
namespace {

// A row as written on this system: CR LF on Windows.
std::string Row(std::string text) {
  // The text has to end in one line feed, which makes way for the row end; on an empty text
  // pop_back would be undefined.
  text.pop_back();
  return text.append(kRowEnd);
}

// 32 columns: the source, four groups of six figures, four for the correlations, two for the items
// and the error. A row therefore holds 31 delimiters, whatever is empty in it.
const std::string kHeader =
    Row("source,se_sum_1,se_sum_2,se_sum_3,se_sum_4,se_sum_5,se_sum_6,"
        "se_band_1,se_band_2,se_band_3,se_band_4,se_band_5,se_band_6,"
        "fe_sum_1,fe_sum_2,fe_sum_3,fe_sum_4,fe_sum_5,fe_sum_6,"
        "fe_band_1,fe_band_2,fe_band_3,fe_band_4,fe_band_5,fe_band_6,"
        "r,r_text,r_means,r_means_text,agreement_percent,items_differing,error\n");

ProfileScore AScore() {
  ProfileScore score;
  score.seSums = {{30, 25, 40, 17, 33, 20}};
  score.seBands = {{4, 3, 5, 2, 4, 3}};
  score.feSums = {{27, 14, 38, 24, 29, 16}};
  score.feBands = {{3, 1, 5, 4, 3, 2}};
  // The double just below 0.81: r needs 16 digits to give it back, 0.8099999999999999, while
  // r_text rounds it to 0.81.
  score.correlation = 0.80999999999999994;
  // The nearest double lies slightly below 0.425, so rounding the binary value would give 0.42;
  // the rows expect 0.43, rounded from the decimal digits.
  score.meansCorrelation = 0.425;
  score.agreementPercent = 31;
  score.itemsDiffering = 25;
  return score;
}

TEST(ResultRows, HeaderNamesTheColumns) {
  ResultRows rows(',');
  EXPECT_EQ(rows.Header(), kHeader);
}

TEST(ResultRows, HeaderWithSemicolons) {
  ResultRows rows(';');
  std::string expected = kHeader;
  // No column name holds a comma, so replacing them all touches delimiters alone.
  std::replace(expected.begin(), expected.end(), ',', ';');
  EXPECT_EQ(rows.Header(), expected);
}

TEST(ResultRows, ScoredRowHoldsEveryFigure) {
  ResultRows rows(',');
  EXPECT_EQ(rows.Scored("p.txt", AScore()),
            Row("p.txt,30,25,40,17,33,20,4,3,5,2,4,3,27,14,38,24,29,16,3,1,5,4,3,2,"
                "0.8099999999999999,0.81,0.425,0.43,31,25,\n"));
}

// A spreadsheet set to a decimal comma reads r with a comma; r_text stays the window's text.
TEST(ResultRows, SemicolonTableWritesADecimalCommaInR) {
  ResultRows rows(';');
  ProfileScore score = AScore();
  score.correlation = -0.25;
  score.meansCorrelation = -0.5;
  EXPECT_EQ(rows.Scored("p.txt", score),
            Row("p.txt;30;25;40;17;33;20;4;3;5;2;4;3;27;14;38;24;29;16;3;1;5;4;3;2;"
                "-0,25;-0.25;-0,5;-0.50;31;25;\n"));
}

TEST(ResultRows, UndefinedCorrelationKeepsTheOtherFigures) {
  ResultRows rows(',');
  ProfileScore score = AScore();
  // Empties r and r_text together; their delimiters stay, which keeps 0.425 in the r_means column.
  score.correlation.reset();
  score.correlationError = "Invalid floating point operation";
  EXPECT_EQ(rows.Scored("p.txt", score),
            Row("p.txt,30,25,40,17,33,20,4,3,5,2,4,3,27,14,38,24,29,16,3,1,5,4,3,2,"
                ",,0.425,0.43,31,25,Invalid floating point operation\n"));
}

// Six equal scale means leave r_means undefined, with r's message named for it; r stands.
TEST(ResultRows, UndefinedMeansCorrelationIsNamedInTheErrorColumn) {
  ResultRows rows(',');
  ProfileScore score = AScore();
  score.meansCorrelation.reset();
  score.meansCorrelationError = "Invalid floating point operation";
  EXPECT_EQ(rows.Scored("p.txt", score),
            Row("p.txt,30,25,40,17,33,20,4,3,5,2,4,3,27,14,38,24,29,16,3,1,5,4,3,2,"
                "0.8099999999999999,0.81,,,31,25,r_means: Invalid floating point operation\n"));
  // With both undefined, r's message comes first and unnamed, and "; " joins the second to it.
  score.correlation.reset();
  score.correlationError = "Invalid floating point operation";
  EXPECT_EQ(rows.Scored("p.txt", score),
            Row("p.txt,30,25,40,17,33,20,4,3,5,2,4,3,27,14,38,24,29,16,3,1,5,4,3,2,,,,,31,25,"
                "Invalid floating point operation; r_means: Invalid floating point operation\n"));
}

// 30 commas and the one before the message make the 31 delimiters of a full row. The message holds
// quotes, so it is enclosed in quotes and its own are doubled.
TEST(ResultRows, FailedRowHoldsOnlySourceAndMessage) {
  ResultRows rows(',');
  EXPECT_EQ(rows.Failed("q.txt", "\"abc\" is an invalid integer"),
            Row("q.txt" + std::string(30, ',') + ",\"\"\"abc\"\" is an invalid integer\"\n"));
}

// Without the delimiter after an empty source, the message would land one column too far left.
TEST(ResultRows, EmptySourceStillStartsTheRow) {
  ResultRows rows(',');
  EXPECT_EQ(rows.Failed("", "x"), Row(std::string(31, ',') + "x\n"));
}

struct QuotingCase {
  std::string name;
  std::string field;
  char delimiter;
  std::string written;
};

void PrintTo(const QuotingCase& quoting, std::ostream* out) {
  *out << quoting.name;
}

class CsvFieldTest : public testing::TestWithParam<QuotingCase> {};

TEST_P(CsvFieldTest, QuotesOnlyWhenNeeded) {
  // The row is not empty beforehand, which shows that the field is appended and that no delimiter
  // is put before it; that is left to the caller.
  std::string row = "x";
  AppendCsvField(row, GetParam().field, GetParam().delimiter);
  EXPECT_EQ(row, "x" + GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTest,
    testing::Values(QuotingCase{"Plain", "a b/c.txt", ',', "a b/c.txt"},
                    QuotingCase{"Empty", "", ',', ""}, QuotingCase{"Comma", "a,b", ',', "\"a,b\""},
                    QuotingCase{"CommaInSemicolonTable", "a,b", ';', "a,b"},
                    QuotingCase{"Semicolon", "a;b", ';', "\"a;b\""},
                    QuotingCase{"Tab", "a\tb", '\t', "\"a\tb\""},
                    QuotingCase{"Quote", "say \"x\"", ',', "\"say \"\"x\"\"\""},
                    QuotingCase{"LineFeed", "a\nb", ',', "\"a\nb\""},
                    QuotingCase{"CarriageReturn", "a\rb", ',', "\"a\rb\""},
                    QuotingCase{"Utf8", "Müller/ü.txt", ',', "Müller/ü.txt"}),
    [](const testing::TestParamInfo<QuotingCase>& info) { return info.param.name; });

}  // namespace
