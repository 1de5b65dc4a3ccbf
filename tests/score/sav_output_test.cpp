/*
 * Runs tiral-score and reads the SPSS files it wrote back through ReadSav and ReadSavDisplays.
 * SavSameRowsTest runs the same input twice, once to CSV and once to SAV, and compares the tables
 * cell by cell, so the CSV output serves as the expected value. SavLabelTest looks at one variable
 * of one output at a time, and SavFailedRunTest puts a file at the output path first and expects
 * it untouched after exit status 2. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "score_program.h"
#include "support/temp_folder.h"
#include "tables/sav_measures.h"
#include "tables/sav_table.h"

// tiral-score writing its tables as SPSS data files: the same rows as the CSV tables of the same
// run, read back with ReadStat's parser, with labels, value labels and measures; an earlier file
// stays when a run fails.
namespace {

const std::string kExamples = TIRAL_EXAMPLES_DIR;
const std::string kFixtures = TIRAL_SCORE_FIXTURES;
const std::string kNorms = kExamples + "/normen-dezimalpunkt.txt";
const std::string kScales = kExamples + "/skalen.txt";

// The columns that hold texts; every other one holds numbers.
const std::set<std::string> kTextColumns = {"source",     "r_text",   "r_means_text", "error",
                                            "prorated",   "withheld", "perspective",  "figure",
                                            "assessment", "note"};

// Takes the first list by value and extends that copy, so shared constants such as kSurvey stay as
// they are.
std::vector<std::string> Concatenated(std::vector<std::string> one,
                                      const std::vector<std::string>& other) {
  one.insert(one.end(), other.begin(), other.end());
  return one;
}

struct SameRowsCase {
  std::string name{};
  std::vector<std::string> arguments{};  // the input and its options
  // The outputs beside -o: the option and the file's name without suffix.
  std::vector<std::pair<std::string, std::string>> outputs{};
  // Given to both runs. The SAV file has no delimiter, but its rows must be the same when the CSV
  // beside it has decimal commas.
  char delimiter = ',';
  // The exit status expected of both runs: 1 when some row could not be scored in full, with the
  // tables still written.
  int status = 0;
};

void PrintTo(const SameRowsCase& sameRows, std::ostream* out) {
  *out << sameRows.name;
}

// A CSV figure as the number it was written from.
double NumberOf(std::string text, char delimiter) {
  // In a semicolon table "-0,25" stands for -0.25. from_chars accepts a point alone, whatever the
  // locale.
  if (delimiter == ';') {
    std::replace(text.begin(), text.end(), ',', '.');
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole field: "12x" is reported and still returns 12, a field
  // without a number returns 0. The check does not stop the caller, which goes on to the next
  // cell.
  EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
  return value;
}

// The assertions that stop do so for this table only; the calling test goes on with its next
// output. They stand before the accesses they protect: the variant's type, the header row, the
// number of variables and the number of cells.
void ExpectSameTable(const std::string& csvPath, const std::string& savPath, char delimiter) {
  SCOPED_TRACE(savPath);
  const CsvTable csv = ParseCsv(ReadBytes(csvPath), delimiter);
  const auto read = ReadSav(savPath, {});
  // The message is streamed only when the assertion fails, so std::get<SavFailure> is not reached
  // while the variant holds a table.
  ASSERT_TRUE(std::holds_alternative<SavTable>(read)) << std::get<SavFailure>(read).message;
  const SavTable& sav = std::get<SavTable>(read);
  EXPECT_EQ(sav.encoding, "UTF-8");
  ASSERT_FALSE(csv.empty());
  ASSERT_EQ(sav.variables.size(), csv[0].size());
  for (std::size_t column = 0; column < csv[0].size(); ++column) {
    const SavVariable& variable = sav.variables[column];
    const std::string& name = csv[0][column];
    EXPECT_EQ(variable.name, name);
    // A width above 0 marks a string variable, 0 a numeric one.
    EXPECT_EQ(variable.width > 0, kTextColumns.contains(name)) << name;
    ASSERT_EQ(variable.cells.size(), csv.size() - 1) << name;
    // Row 0 of the CSV is the header, which the SAV file keeps as variable names; CSV row 1 is
    // therefore cell 0.
    for (std::size_t row = 1; row < csv.size(); ++row) {
      const std::string& field = csv[row][column];
      const SavCell& cell = variable.cells[row - 1];
      if (variable.width > 0) {
        EXPECT_EQ(cell, SavCell(field)) << name << ", row " << row;
      } else if (field.empty()) {
        // An empty figure, such as an undefined r, has to be system-missing; a 0 would enter into
        // every mean SPSS works out.
        EXPECT_EQ(cell, SavCell(SystemMissing{})) << name << ", row " << row;
      } else {
        // Compared without a tolerance: the CSV text must read back as the very double that the
        // SAV file holds.
        EXPECT_EQ(cell, SavCell(NumberOf(field, delimiter))) << name << ", row " << row;
      }
    }
  }
}

class SavSameRowsTest : public testing::TestWithParam<SameRowsCase> {
 protected:
  TempFolder folder;

  // Runs with every output named with the suffix; returns the paths by option.
  std::map<std::string, std::string> Run(const std::string& suffix) {
    // Keyed by option, so that the CSV and the SAV file of the same output can be paired after the
    // two runs.
    std::map<std::string, std::string> paths = {{"-o", folder.PathOf("table" + suffix)}};
    std::vector<std::string> arguments = {"--norms", kNorms, "--decimal-point", "-o", paths["-o"]};
    if (GetParam().delimiter != ',') {
      arguments.insert(arguments.end(), {"--delimiter", std::string(1, GetParam().delimiter)});
    }
    for (const auto& [option, name] : GetParam().outputs) {
      paths[option] = folder.PathOf(name + suffix);
      arguments.insert(arguments.end(), {option, paths[option]});
    }
    const ProgramRun run = RunTiralScore({Concatenated(arguments, GetParam().arguments), "", {}});
    // Does not stop the test; the message shows standard error, which names the cause when no file
    // was written.
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    return paths;
  }
};

TEST_P(SavSameRowsTest, HoldsTheRowsOfTheCsvTables) {
  const std::map<std::string, std::string> csv = Run(".csv");
  const std::map<std::string, std::string> sav = Run(".SAV");  // the suffix in any case
  // Both maps are built from the same parameter and so have the same keys; at() finds each option.
  // The suffixes keep the two runs' files apart in the one folder.
  for (const auto& [option, path] : csv) {
    ExpectSameTable(path, sav.at(option), GetParam().delimiter);
  }
}

// Built from kExamples, which has to stay above it: constants in one file are initialized from top
// to bottom.
const std::vector<std::string> kSurvey = {"--table", kExamples + "/umfrage.csv", "--id", "Kennung"};

// The cases differ in the tables they produce: plain profiles, surveys with group figures,
// prorated answers, two joined forms and several raters. Those expecting status 1 hold rows with
// empty figures, which exercises the system-missing cells.
INSTANTIATE_TEST_SUITE_P(
    Runs, SavSameRowsTest,
    testing::Values(
        // An undefined r and a profile that cannot be read.
        SameRowsCase{
            "Profiles",
            {kExamples + "/profil.txt", kFixtures + "/equal_se_sums.txt", kExamples + "/items.txt"},
            {{"--summary", "summary"}},
            ',',
            1},
        SameRowsCase{"SurveyWithGroupFigures",
                     kSurvey,
                     {{"--summary", "summary"}, {"--item-analysis", "items"}}},
        // Decimal commas in the CSV are the same numbers.
        SameRowsCase{"Semicolons", kSurvey, {{"--summary", "summary"}}, ';'},
        SameRowsCase{"Prorating", Concatenated(kSurvey, {"--missing", "prorate"})},
        SameRowsCase{"TwoFormsOneMissing",
                     {"--self", kExamples + "/selbst.csv", "--other", kExamples + "/fremd.csv",
                      "--id", "Kennung"},
                     {},
                     ',',
                     1},
        SameRowsCase{"Raters",
                     {"--self", kExamples + "/selbst.csv", "--other",
                      kExamples + "/fremd-mehrere.csv", "--id", "Kennung", "--raters",
                      "--perspective", "Perspektive", "--min-raters", "Vorgesetzte/r=1"},
                     {{"--perspectives", "perspectives"}},
                     ',',
                     1}),
    [](const testing::TestParamInfo<SameRowsCase>& info) { return info.param.name; });

// What SPSS shows of a variable besides its values.
struct LabelCase {
  std::string name{};
  std::vector<std::string> arguments{};
  std::string output{};  // the option that writes the file
  std::string variable{};
  std::string label{};
  readstat_measure_t measure = READSTAT_MEASURE_UNKNOWN;
  // When false, the variable must have no value labels at all, since the expected list is then
  // empty.
  bool bands = false;  // whether its values are labelled "Band 1".."Band 5"
};

void PrintTo(const LabelCase& labelCase, std::ostream* out) {
  *out << labelCase.name;
}

const std::vector<std::string> kRaters = {"--self",     kExamples + "/selbst.csv",
                                          "--other",    kExamples + "/fremd-mehrere.csv",
                                          "--id",       "Kennung",
                                          "--raters",   "--perspective",
                                          "Perspektive"};

class SavLabelTest : public testing::TestWithParam<LabelCase> {
 protected:
  TempFolder folder;
};

TEST_P(SavLabelTest, LabelsTheVariable) {
  const LabelCase& labelCase = GetParam();
  const std::string path = folder.PathOf("out.sav");
  std::vector<std::string> arguments = {"--norms", kNorms, "--decimal-point", labelCase.output,
                                        path};
  // Any other option writes a second table, so the main one is sent to a CSV file beside it
  // instead of to standard output.
  if (labelCase.output != "-o") {
    arguments.insert(arguments.end(), {"-o", folder.PathOf("table.csv")});
  }
  const ProgramRun run = RunTiralScore({Concatenated(arguments, labelCase.arguments), "", {}});
  // Status 1 is accepted, because unscored rows do not keep the files from being written; after
  // status 2 there would be none to read.
  ASSERT_NE(run.status, 2) << run.err;
  const auto read = ReadSav(path, {});
  ASSERT_TRUE(std::holds_alternative<SavTable>(read)) << std::get<SavFailure>(read).message;
  const auto& variables = std::get<SavTable>(read).variables;
  const auto variable =
      std::find_if(variables.begin(), variables.end(),
                   [&](const SavVariable& found) { return found.name == labelCase.variable; });
  // Has to stop the test here, as the next line dereferences the iterator.
  ASSERT_NE(variable, variables.end());
  EXPECT_EQ(variable->label, labelCase.label);
  EXPECT_EQ(ReadSavDisplays(path).at(labelCase.variable).measure, labelCase.measure);
  std::vector<std::pair<double, std::string>> bandLabels;
  if (labelCase.bands) {
    bandLabels = {{1, "Band 1"}, {2, "Band 2"}, {3, "Band 3"}, {4, "Band 4"}, {5, "Band 5"}};
  }
  EXPECT_EQ(variable->valueLabels, bandLabels);
}

// With a file of scale names the labels carry them, as in "Beispielskala 1: Kontakt"; without one
// they fall back to the number, as in "Skala 6".
const std::vector<std::string> kNamedSurvey = Concatenated(kSurvey, {"--scales", kScales});

// The measure follows what a column means, not its name or type: band_5 of the summary counts
// profiles and is a scale without value labels, while fe_band_6 holds a band and is ordinal. The
// item number is nominal although it is stored as a number.
INSTANTIATE_TEST_SUITE_P(
    Variables, SavLabelTest,
    testing::Values(
        LabelCase{"SumNamed", kNamedSurvey, "-o", "se_sum_1",
                  "Selbsteinschätzung: Beispielskala 1: Kontakt", READSTAT_MEASURE_SCALE},
        LabelCase{"SumUnnamed", kSurvey, "-o", "fe_sum_6", "Fremdeinschätzung: Summe Skala 6",
                  READSTAT_MEASURE_SCALE},
        LabelCase{"BandNamed", kNamedSurvey, "-o", "fe_band_6",
                  "Fremdeinschätzung: Band Beispielskala 6: Verlässlichkeit",
                  READSTAT_MEASURE_ORDINAL, true},
        LabelCase{"BandUnnamed", kSurvey, "-o", "se_band_2", "Selbsteinschätzung: Band Skala 2",
                  READSTAT_MEASURE_ORDINAL, true},
        LabelCase{"Id", kSurvey, "-o", "source", "Quelle (Profildatei oder Kennung)",
                  READSTAT_MEASURE_NOMINAL},
        LabelCase{"Correlation", kSurvey, "-o", "r", "Korrelation der Skalensummen (r)",
                  READSTAT_MEASURE_SCALE},
        LabelCase{"MeansCorrelation", kSurvey, "-o", "r_means",
                  "Korrelation der Skalenmittel (r_means)", READSTAT_MEASURE_SCALE},
        LabelCase{"MeansCorrelationOfAPerspective", kRaters, "--perspectives", "r_means_text",
                  "Korrelation der Skalenmittel, auf zwei Stellen", READSTAT_MEASURE_NOMINAL},
        LabelCase{"Error", kSurvey, "-o", "error", "Fehler", READSTAT_MEASURE_NOMINAL},
        LabelCase{"RatersMean", Concatenated(kRaters, {"--scales", kScales}), "-o", "fe_sum_2",
                  "Fremdeinschätzung (Mittel der Beurteiler): Beispielskala 2: Planung",
                  READSTAT_MEASURE_SCALE},
        LabelCase{"RatersLowest", kRaters, "-o", "fe_min_3",
                  "Niedrigste Summe eines Beurteilers: Skala 3", READSTAT_MEASURE_SCALE},
        LabelCase{"Perspective", kRaters, "--perspectives", "perspective",
                  "Perspektive der Beurteiler", READSTAT_MEASURE_NOMINAL},
        LabelCase{"SummaryCount", kSurvey, "--summary", "n", "Anzahl Profile",
                  READSTAT_MEASURE_SCALE},
        LabelCase{"SummaryBand", kSurvey, "--summary", "band_5", "Anzahl Profile in Band 5",
                  READSTAT_MEASURE_SCALE},
        LabelCase{"ItemAnalysisCount", kSurvey, "--item-analysis", "n", "Anzahl Antwortbögen",
                  READSTAT_MEASURE_SCALE},
        LabelCase{"ItemNumber", kSurvey, "--item-analysis", "item", "Item",
                  READSTAT_MEASURE_NOMINAL}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// A run that fails leaves an earlier SPSS file as it was, and no temporary beside it.
struct FailedRunCase {
  std::string name{};
  std::vector<std::string> arguments{};  // "{folder}" is the test's folder
  std::string err{};
};

void PrintTo(const FailedRunCase& failed, std::ostream* out) {
  *out << failed.name;
}

std::string Replaced(std::string text, const std::string& folder) {
  const std::string mark = "{folder}";
  // Searches from the start again after each replacement, which ends as long as the folder's own
  // path does not hold the mark. A text without the mark comes back unchanged.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
    text.replace(at, mark.size(), folder);
  }
  return text;
}

class SavFailedRunTest : public testing::TestWithParam<FailedRunCase> {
 protected:
  TempFolder folder;
};

TEST_P(SavFailedRunTest, LeavesTheEarlierFile) {
  // The content is no SPSS file, so any attempt to write the table over it shows up in the byte
  // comparison.
  const std::string out = folder.Write("out.sav", "earlier table\n");
  std::vector<std::string> arguments = {"--norms", kNorms, "--decimal-point", "-o", out};
  for (const std::string& argument : GetParam().arguments) {
    arguments.push_back(Replaced(argument, folder.Path()));
  }
  const ProgramRun run = RunTiralScore({arguments, "", {}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, Replaced(GetParam().err, folder.Path()));
  EXPECT_EQ(ReadBytes(out), "earlier table\n");
  // Comparing the complete listing catches a leftover under any name.
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"out.sav"});
}

// In the first case the table itself could be written and only the summary cannot, yet the earlier
// table must stay: one failing output holds back the others. The other two fail while reading, the
// last because skalen.txt is not in the test's folder.
INSTANTIATE_TEST_SUITE_P(
    Failures, SavFailedRunTest,
    testing::Values(
        FailedRunCase{"SummaryCannotBeWritten",
                      Concatenated(kSurvey, {"--summary", "{folder}/no/summary.sav"}),
                      "tiral-score: --summary {folder}/no/summary.sav: the folder {folder}/no "
                      "does not exist\n"},
        FailedRunCase{"TableCannotBeRead",
                      {"--table", kFixtures + "/partial_header.csv"},
                      "tiral-score: " + kFixtures +
                          "/partial_header.csv: line 1: answer columns missing from the header "
                          "row: FE31-FE36; answer columns named more than once: SE3 (columns 4 "
                          "and 68)\n"},
        FailedRunCase{"NoScaleNames", Concatenated(kSurvey, {"--scales", "{folder}/skalen.txt"}),
                      "tiral-score: {folder}/skalen.txt: File not found\n"}),
    [](const testing::TestParamInfo<FailedRunCase>& info) { return info.param.name; });

}  // namespace
