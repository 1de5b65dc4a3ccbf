/*
 * Feeds tables to SavTableWriter and checks the files it leaves. Most cases go through Declare,
 * Feed and Commit and are read back by ReadSav, while measures and display formats are read
 * separately by ReadSavDisplays. The bad-row tests stop before Commit and expect an exact error
 * message and an untouched earlier file. The tests work in a temporary folder, and those with
 * parameters also list its entries to see that nothing else remains.
 */
#include "tables/sav_table_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "model/tiral_error.h"
#include "sav_measures.h"
#include "sav_table.h"
#include "support/temp_folder.h"

// Tables written by SavTableWriter read back with ReadStat's parser as they were given: every
// value, gap and text, the widths the texts need, the labels, value labels and measures.
namespace {

using Row = std::vector<SavCell>;

// Turns each cell into the writer call for its type and closes each row with EndRow. It does not
// compare rows with the declared columns, so the bad-row tests can pass faulty rows through it.
void Feed(SavTableWriter& writer, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    for (const SavCell& cell : row) {
      if (const auto* text = std::get_if<std::string>(&cell)) {
        writer.Text(*text);
      } else if (const auto* number = std::get_if<double>(&cell)) {
        writer.Number(*number);
      } else {
        writer.Missing();
      }
    }
    writer.EndRow();
  }
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int time = 0; time < times; ++time) {
    repeated += text;
  }
  return repeated;
}

// Used both as input and as expectation, so the two cannot drift apart. It must stay above
// kWriterCases, which copies it during initialisation in the order of definition.
const std::vector<std::pair<double, std::string>> kBandLabels = {
    {1, "Band 1"}, {2, "Band 2"}, {3, "Band 3"}, {4, "Band 4"}, {5, "Band 5"}};

struct WriterCase {
  std::string name{};
  std::vector<SavColumn> columns{};
  std::vector<Row> rows{};
  // What ReadSav should return, in column order; left empty members stand for no label, no value
  // labels and no cells.
  std::vector<SavVariable> expected{};
};

void PrintTo(const WriterCase& writerCase, std::ostream* out) {
  *out << writerCase.name;
}

// Serves as input only. NaN is not equal to itself, so the expected cells name SystemMissing
// instead.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const WriterCase kWriterCases[] = {
    {.name = "NumbersTextsAndGaps",
     .columns =
         {{.name = "source", .label = "Quelle", .text = true, .measure = SavMeasure::Nominal},
          {.name = "se_sum_1", .label = "Selbsteinschätzung: Summe Skala 1"},
          {.name = "se_band_1",
           .label = "Selbsteinschätzung: Band Skala 1",
           .measure = SavMeasure::Ordinal,
           .valueLabels = kBandLabels},
          {.name = "r", .label = "Korrelation", .decimals = 2}},
     .rows = {{"T01", 32.0, 4.0, 0.8060175800936221},
              // A gap given as NaN is system-missing too.
              {"Jörg Müller", SystemMissing{}, SystemMissing{}, kNaN},
              {"", 27.5, 1.0, -1.0}},
     .expected = {{.name = "source",
                   .width = 16,  // "Jörg Müller" is 13 bytes; SPSS counts in eights
                   .label = "Quelle",
                   .cells = {"T01", "Jörg Müller", ""}},
                  {.name = "se_sum_1",
                   .label = "Selbsteinschätzung: Summe Skala 1",
                   .cells = {32.0, SystemMissing{}, 27.5}},
                  {.name = "se_band_1",
                   .label = "Selbsteinschätzung: Band Skala 1",
                   .valueLabels = kBandLabels,
                   .cells = {4.0, SystemMissing{}, 1.0}},
                  {.name = "r",
                   .label = "Korrelation",
                   .cells = {0.8060175800936221, SystemMissing{}, -1.0}}}},
    // A text column that holds no text still has a width.
    {.name = "NoRows",
     .columns = {{.name = "error", .text = true}, {.name = "n"}},
     .expected = {{.name = "error", .width = 8}, {.name = "n"}}},
    // Beyond SPSS's 255 bytes a string goes in pieces; a label is cut between two characters.
    // (SPSS pads texts with blanks, so a text's own blanks at its end do not come back.)
    {.name = "LongTextAndLabel",
     .columns = {{.name = "error", .label = Repeated("ä", 200), .text = true}},
     .rows = {{Repeated("Fehler ", 60) + "Ende"}, {"kurz"}},
     .expected = {{.name = "error",
                   .width = 424,
                   .label = Repeated("ä", 127),
                   .cells = {Repeated("Fehler ", 60) + "Ende", "kurz"}}}},
    // A file name in Latin-1, a character cut off: the file declares UTF-8, which they are not.
    {.name = "BytesThatAreNoUtf8",
     .columns = {{.name = "source", .text = true}},
     .rows = {{"daten/Pr\xFC"
               "fung.txt"},
              {"abc\xC3"},
              {"\xE2\x82x"},
              {"Prüfung"}},
     .expected = {{.name = "source",
                   .width = 24,
                   .cells = {"daten/Pr\uFFFDfung.txt", "abc\uFFFD", "\uFFFD\uFFFDx", "Prüfung"}}}},
};

class SavTableWriterTest : public testing::TestWithParam<WriterCase> {
 protected:
  TempFolder folder;
};

TEST_P(SavTableWriterTest, ReadsBackAsWritten) {
  const std::string path = folder.PathOf("Tabelle.sav");
  {
    // The block destroys the writer before the file is read and the folder is listed, so the
    // checks see what remains after its whole life.
    SavTableWriter writer(path);
    writer.Declare(GetParam().columns);
    Feed(writer, GetParam().rows);
    writer.Commit();
  }
  const auto read = ReadSav(path, {});
  // Stops the test here on a failed reading, since std::get below would throw; the failure's
  // message is fetched only in that event.
  ASSERT_TRUE(std::holds_alternative<SavTable>(read)) << std::get<SavFailure>(read).message;
  const SavTable& table = std::get<SavTable>(read);
  EXPECT_EQ(table.encoding, "UTF-8");
  ASSERT_EQ(table.variables.size(), GetParam().expected.size());
  for (std::size_t index = 0; index < table.variables.size(); ++index) {
    // Compares name, width, label, value labels, user-missing values and cells in one step.
    // SavVariable holds no measure or format, which is why the display test below exists.
    EXPECT_EQ(table.variables[index], GetParam().expected[index]);
  }
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"Tabelle.sav"});
}

INSTANTIATE_TEST_SUITE_P(Tables, SavTableWriterTest, testing::ValuesIn(kWriterCases),
                         [](const testing::TestParamInfo<WriterCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these names
                           // and wants them unique, so the cases above are named without blanks.
                           return info.param.name;
                         });

TEST(SavTableWriterDisplayTest, TellsSpssHowToTreatEachVariable) {
  const TempFolder folder;
  const std::string path = folder.PathOf("t.sav");
  SavTableWriter writer(path);
  // The first case is declared without its rows, so the formats follow from the columns alone: two
  // decimals give F8.2, none give F8.0, and a text column with no texts gives A1. Columns that
  // name no measure are expected as scale.
  writer.Declare(kWriterCases[0].columns);
  // The writer is still alive when the file is read below, so Commit itself has to finish the
  // file.
  writer.Commit();
  const std::map<std::string, SavDisplay> expected = {
      {"source", {READSTAT_MEASURE_NOMINAL, "A1"}},
      {"se_sum_1", {READSTAT_MEASURE_SCALE, "F8.0"}},
      {"se_band_1", {READSTAT_MEASURE_ORDINAL, "F8.0"}},
      {"r", {READSTAT_MEASURE_SCALE, "F8.2"}}};
  EXPECT_EQ(ReadSavDisplays(path), expected);
}

// A row that does not fit the variables is refused before it reaches the file.
struct BadRowCase {
  std::string name{};
  Row row{};
  // The whole text of the exception, compared exactly.
  std::string message{};
};

void PrintTo(const BadRowCase& badRow, std::ostream* out) {
  *out << badRow.name;
}

class SavTableWriterBadRowTest : public testing::TestWithParam<BadRowCase> {
 protected:
  TempFolder folder;
};

// The writer goes out of scope without Commit after the error, and the file that stood at the path
// must still hold its old bytes, with no second file beside it.
TEST_P(SavTableWriterBadRowTest, IsRefusedAndTheEarlierFileStays) {
  const std::string path = folder.Write("t.sav", "earlier");
  {
    SavTableWriter writer(path);
    writer.Declare({{.name = "source", .text = true}, {.name = "n"}});
    try {
      // A row that is too short can be noticed only at EndRow, whereas a surplus cell or one of
      // the wrong type is already wrong when it is handed over.
      Feed(writer, {GetParam().row});
      // Reached only if Feed returns normally; without it, a writer that accepted the row would
      // pass this part of the test.
      ADD_FAILURE() << "no error";
    } catch (const TiralError& error) {
      EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
  }
  EXPECT_EQ(ReadBytes(path), "earlier");
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"t.sav"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SavTableWriterBadRowTest,
    testing::Values(BadRowCase{"TooFewCells", {"T01"}, "a row has 1 cells, not 2"},
                    BadRowCase{"TooManyCells", {"T01", 1.0, 2.0}, "a row has more than 2 cells"},
                    BadRowCase{"TextForANumber", {"T01", "32"}, "n takes numbers"},
                    BadRowCase{"NumberForAText", {1.0, 32.0}, "source takes texts"}),
    [](const testing::TestParamInfo<BadRowCase>& info) { return info.param.name; });

}  // namespace
