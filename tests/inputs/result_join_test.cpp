#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "inputs/result_join.h"
#include "model/tiral_error.h"
#include "support/temp_folder.h"

// Two result tables joined on their source when neither comes sorted: the figures of one are
// held, the rows of the other read again where each stands in its file, whatever bytes lie
// around it (quoted line ends, blank lines, a lone CR, a byte-order mark, no last line end).
namespace {

// A header with the columns the join reads, and one between them it does not.
std::string Header(char delimiter) {
  std::string header = "source";
  for (const char* name : {"se_sum_1", "se_sum_2", "se_sum_3", "se_sum_4", "se_sum_5", "se_sum_6",
                           "note", "fe_sum_1", "fe_sum_2", "fe_sum_3", "fe_sum_4", "fe_sum_5",
                           "fe_sum_6", "r", "agreement_percent", "error"}) {
    header += delimiter;
    header += name;
  }
  return header;
}

// A row: SE 1 `se`, the other sums 10, then the note, r and the error as given.
std::string Row(const std::string& source, const std::string& se, const std::string& note,
                const std::string& r, const std::string& error, char delimiter) {
  const std::string d(1, delimiter);
  std::string row = source + d + se;
  for (int scale = 2; scale <= 6; ++scale) {
    row += d + "10";
  }
  row += d + note;
  for (int scale = 1; scale <= 6; ++scale) {
    row += d + "10";
  }
  return row + d + r + d + "50" + d + error;
}

// The earlier table, out of order: C, A, B.
const std::string kEarlier = Header(',') + "\n" + Row("C", "3", "", "0.5", "", ',') + "\n" +
                             Row("A", "1", "", "0.5", "", ',') + "\n" +
                             Row("B", "2", "", "0.5", "", ',') + "\n";

struct PlacedCase {
  const char* name;
  std::string later;  // out of order too, with A (SE 1 21, r 0.25) on line 3 and B (SE 1 22)
};

void PrintTo(const PlacedCase& placed, std::ostream* out) {
  *out << placed.name;
}

// What the join hands out of a person.
struct Joined {
  std::string source;
  std::optional<double> earlierSe;
  std::optional<double> laterSe;
  std::optional<double> laterR;
  long laterLine = 0;
  std::string laterError;

  bool operator==(const Joined&) const = default;
};

void PrintTo(const Joined& joined, std::ostream* out) {
  const auto figure = [](const std::optional<double>& value) {
    return value ? std::to_string(*value) : std::string("-");
  };
  *out << joined.source << " " << figure(joined.earlierSe) << " " << figure(joined.laterSe) << " "
       << figure(joined.laterR) << " line " << joined.laterLine << " [" << joined.laterError << "]";
}

class PlacedRowsTest : public testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedRowsTest, ReadAgainAsTheyStand) {
  const TempFolder folder;
  ResultJoin join(folder.Write("earlier.csv", kEarlier),
                  folder.Write("later.csv", GetParam().later));
  EXPECT_FALSE(join.Streams());
  EXPECT_TRUE(join.Holds(Wave::Earlier));
  EXPECT_FALSE(join.Holds(Wave::Later));
  std::vector<Joined> joined;
  ResultJoin::Person person;
  while (join.Next(person)) {
    Joined each;
    each.source = std::string(person.source);
    if (person.earlier != nullptr) {
      each.earlierSe = person.earlier->se[1];
    }
    if (person.later != nullptr) {
      each.laterSe = person.later->se[1];
      each.laterR = person.later->r;
      each.laterLine = person.later->line;
      each.laterError = std::string(person.later->error);
    }
    joined.push_back(each);
  }
  const std::string error =
      GetParam().later.find("zwei") != std::string::npos ? "Zeile eins\nzwei, \"drei\"" : "";
  const std::vector<Joined> expected{
      {"A", 1, 21, 0.25, 3, error},
      {"B", 2, 22, 0.5, GetParam().later.find("\n\n") != std::string::npos ? 7 : 4, ""},
      {"C", 3, std::nullopt, std::nullopt, 0, ""},
      {"Z", std::nullopt, std::nullopt, std::nullopt, 2, "no answers"},
  };
  EXPECT_EQ(joined, expected);
}

const std::string kBom = "\xEF\xBB\xBF";
const std::string kZ = Row("Z", "", "", "", "no answers", ',');

INSTANTIATE_TEST_SUITE_P(
    Later, PlacedRowsTest,
    testing::Values(
        PlacedCase{"Plain", Header(',') + "\n" + kZ + "\n" + Row("A", "21", "", "0.25", "", ',') +
                                "\n" + Row("B", "22", "", "0.5", "", ',') + "\n"},
        PlacedCase{"ByteOrderMarkCrLfNoLastLineEnd",
                   kBom + Header(',') + "\r\n" + kZ + "\r\n" + Row("A", "21", "", "0.25", "", ',') +
                       "\r\n" + Row("B", "22", "", "0.5", "", ',')},
        PlacedCase{"LoneCr", Header(',') + "\r" + kZ + "\r" + Row("A", "21", "", "0.25", "", ',') +
                                 "\r" + Row("B", "22", "", "0.5", "", ',') + "\r"},
        // The error's line end counts as a line: B starts on line 7, after two blank lines.
        PlacedCase{
            "QuotedLineEndAndBlankLines",
            Header(',') + "\n" + kZ + "\n" +
                Row("A", "21", "\"x, y\"", "0.25", "\"Zeile eins\nzwei, \"\"drei\"\"\"", ',') +
                "\n\n\n" + Row("B", "22", "", "0.5", "", ',') + "\n"},
        // Rows longer than the bytes read ahead with a row, and the row before one.
        PlacedCase{"LongRows", Header(',') + "\n" +
                                   Row("Z", "", std::string(9000, 'y'), "", "no answers", ',') +
                                   "\n" + Row("A", "21", std::string(5000, 'x'), "0.25", "", ',') +
                                   "\n" + Row("B", "22", "", "0.5", "", ',') + "\n"},
        PlacedCase{"SemicolonsAndDecimalCommas",
                   Header(';') + "\n" + Row("Z", "", "", "", "no answers", ';') + "\n" +
                       Row("A", "21", "1,5", "0,25", "", ';') + "\n" +
                       Row("B", "22", "", "0,5", "", ';') + "\n"}),
    [](const testing::TestParamInfo<PlacedCase>& info) { return info.param.name; });

// A person of one table only is handed out with nothing of the other.
TEST(PlacedRowsTest, APersonOfOneTableOnly) {
  const TempFolder folder;
  ResultJoin join(folder.Write("earlier.csv", kEarlier),
                  folder.Write("later.csv", Header(',') + "\n" + kZ + "\n" +
                                                Row("A", "21", "", "0.25", "", ',') + "\n"));
  std::string sources;
  ResultJoin::Person person;
  while (join.Next(person)) {
    sources += std::string(person.source) + (person.later != nullptr ? "+" : "") + " ";
  }
  EXPECT_EQ(sources, "A+ B C Z+ ");
}

// A source in two spellings (decomposed in the earlier table, held; composed in the later, read
// again): one person, each row with its own spelling and its error.
TEST(PlacedRowsTest, OneSourceInTwoSpellings) {
  const TempFolder folder;
  const std::string decomposed = "Ju\xcc\x88rgen";
  const std::string composed = "J\xc3\xbcrgen";
  ResultJoin join(
      folder.Write("earlier.csv", kEarlier + Row(decomposed, "4", "", "0.5", "alt", ',') + "\n"),
      folder.Write("later.csv", Header(',') + "\n" + kZ + "\n" +
                                    Row(composed, "24", "", "0.5", "neu", ',') + "\n"));
  ResultJoin::Person person;
  std::string got;
  while (join.Next(person)) {
    if (person.earlier != nullptr && person.later != nullptr) {
      got += std::string(person.source) + " " + std::string(person.earlier->source) + " " +
             std::string(person.earlier->error) + " " + std::string(person.later->error);
    }
  }
  EXPECT_EQ(got, composed + " " + decomposed + " alt neu");
}

// What stops the run stops it before the first person, naming the lines the rows start on.
struct StopCase {
  const char* name;
  std::string later;
  std::string message;             // after the table's path and ": "
  std::string earlier = kEarlier;  // the table held
  bool aboutEarlier = false;       // the message is about the earlier table
};

void PrintTo(const StopCase& stop, std::ostream* out) {
  *out << stop.name;
}

class PlacedStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(PlacedStopTest, BeforeTheFirstPerson) {
  const TempFolder folder;
  const std::string earlier = folder.Write("earlier.csv", GetParam().earlier);
  const std::string later = folder.Write("later.csv", GetParam().later);
  try {
    const ResultJoin join(earlier, later);
    ADD_FAILURE() << "joined";
  } catch (const TiralError& error) {
    EXPECT_EQ(std::string(error.what()),
              (GetParam().aboutEarlier ? earlier : later) + ": " + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Later, PlacedStopTest,
    testing::Values(
        StopCase{"SourceTwiceApart",
                 Header(',') + "\n" + Row("B", "22", "", "0.5", "", ',') + "\n\n\n" +
                     Row("A", "21", "", "0.25", "", ',') + "\n" +
                     Row("B", "23", "", "0.5", "", ',') + "\n",
                 "line 6: the source \"B\" is named twice (first on line 2); a person has one row "
                 "in each table"},
        // Named three times: the first two rows are named.
        StopCase{"SourceThriceInTheRowsReadAgain",
                 Header(',') + "\n" + Row("B", "22", "", "0.5", "", ',') + "\n" +
                     Row("A", "21", "", "0.25", "", ',') + "\n" +
                     Row("B", "23", "", "0.5", "", ',') + "\n" +
                     Row("C", "23", "", "0.5", "", ',') + "\n" +
                     Row("B", "24", "", "0.5", "", ',') + "\n",
                 "line 4: the source \"B\" is named twice (first on line 2); a person has one row "
                 "in each table"},
        StopCase{"SourceThriceInTheRowsHeld",
                 Header(',') + "\n" + Row("B", "22", "", "0.5", "", ',') + "\n" +
                     Row("A", "21", "", "0.25", "", ',') + "\n",
                 "line 5: the source \"A\" is named twice (first on line 3); a person has one row "
                 "in each table",
                 kEarlier + Row("A", "4", "", "0.5", "", ',') + "\n" +
                     Row("Y", "5", "", "0.5", "", ',') + "\n" + Row("A", "5", "", "0.5", "", ',') +
                     "\n",
                 true},
        StopCase{"NoNumber",
                 Header(',') + "\n" + Row("B", "22", "", "0.5", "", ',') + "\n" +
                     Row("A", "zwanzig", "", "0.25", "", ',') + "\n",
                 "line 3: se_sum_1 is no number: \"zwanzig\""},
        StopCase{"ColumnsMissing",
                 Header(',') + "\n" + Row("B", "22", "", "0.5", "", ',') + "\nA,21\n",
                 "line 3: the row has 2 columns and the header 17"}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

}  // namespace
