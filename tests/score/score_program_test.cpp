/*
 * Starts the built tiral-score through RunTiralScore and judges it by exit status, standard
 * output, standard error and the files it leaves. Status 0 means that every row was scored, 1 that
 * the table was written but some row lacks figures, and 2 that the run was refused and left
 * earlier output alone. Result tables go through ParseCsv and are read by the column positions
 * below. Most input comes from the example and fixture folders; what a test writes goes to its own
 * TempFolder. The last part checks that an output path naming an input or another output is
 * refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "score_program.h"
#include "support/temp_folder.h"

// tiral-score run as a user runs it: exit statuses, messages, and one row for every profile,
// also for those that cannot be scored.
namespace {

namespace fs = std::filesystem;

const std::string kExamples = TIRAL_EXAMPLES_DIR;
const std::string kFixtures = TIRAL_SCORE_FIXTURES;
const std::string kNormsPoint = kExamples + "/normen-dezimalpunkt.txt";
const std::string kNormsComma = kExamples + "/normen-dezimalkomma.txt";
const std::string kExampleProfile = kExamples + "/profil.txt";
// The positions count from 0: the source is 0, the sums and bands are 1 to 24, r is 25 and the
// error is 31. Each correlation is followed by its two-digit text, so kR + 1 is r_text and kMeansR
// + 1 is r_means_text. A column added to the table moves these.
constexpr std::size_t kColumns = 32;
constexpr std::size_t kR = 25;
constexpr std::size_t kMeansR = 27;
constexpr std::size_t kAgreement = 29;
constexpr std::size_t kError = 31;
// Put at the output path before a run. It is not a valid result table, so it cannot be confused
// with a new one.
const std::string kEarlierTable = "earlier table\n";
const std::string kInvalidFloatingPoint = "Invalid floating point operation";

// Which columns between source and error are filled: all of them, all but r and r_text, or none.
// Only the first goes with exit status 0.
enum class Outcome { Scored, CorrelationUndefined, Failed };

struct ExpectedRow {
  // May hold "{folder}", which the test replaces before comparing; the error text is compared as
  // it stands.
  std::string source;
  Outcome outcome;
  std::string error;
};

struct BadInputCase {
  std::string name;
  // "{folder}" stands for the test's own folder, which holds out.csv from an earlier run.
  std::vector<std::string> arguments;
  // Decides which of the next two members counts: with 2 the rows are ignored, otherwise err is,
  // and standard error must be empty.
  int status;
  std::vector<ExpectedRow> rows;  // for status 0 and 1: the table written to out.csv
  std::string err;                // for status 2: the message on standard error
};

void PrintTo(const BadInputCase& badInput, std::ostream* out) {
  *out << badInput.name;
}

std::string Replaced(std::string text, const std::string& folder) {
  const std::string mark = "{folder}";
  // Each round looks from the beginning again, so several marks in one text are all replaced. It
  // ends because the inserted path does not hold the mark itself.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
    text.replace(at, mark.size(), folder);
  }
  return text;
}

void ExpectRow(const std::vector<std::string>& row, const ExpectedRow& expected) {
  // Stops before the fixed positions are used on a row that is too short.
  ASSERT_EQ(row.size(), kColumns);
  EXPECT_EQ(row[0], expected.source);
  EXPECT_EQ(row[kError], expected.error);
  for (std::size_t column = 1; column < kError; ++column) {
    const bool correlation = column == kR || column == kR + 1;
    // With an undefined correlation, columns 25 and 26 must be empty and 1 to 24 and 27 to 30
    // filled. For a failed row all of 1 to 30 must be empty, so a half-scored profile cannot pass
    // as failed.
    const bool filled = expected.outcome == Outcome::Scored ||
                        (expected.outcome == Outcome::CorrelationUndefined && !correlation);
    // Checks only whether a field is filled, not its value. The message counts columns from 1, as
    // a spreadsheet does.
    EXPECT_EQ(row[column].empty(), !filled) << expected.source << ", column " << column + 1;
  }
}

using BadInputTest = testing::TestWithParam<BadInputCase>;

TEST_P(BadInputTest, GivesEveryRowItsMessageAndTheRunItsStatus) {
  const TempFolder folder;
  const std::string out = folder.Write("out.csv", kEarlierTable);
  // Two days back, so that a file written again with the same content would still show by its
  // time; with the present time the two could be equal.
  const fs::file_time_type earlier = fs::file_time_type::clock::now() - std::chrono::hours(50);
  fs::last_write_time(out, earlier);
  const BadInputCase& badInput = GetParam();
  // The table goes to out.csv unless the case names its own output.
  std::vector<std::string> arguments;
  // A case with its own -o still has out.csv in the folder, and the checks below then show that it
  // was left alone.
  if (std::find(badInput.arguments.begin(), badInput.arguments.end(), "-o") ==
      badInput.arguments.end()) {
    arguments = {"-o", out};
  }
  for (const std::string& argument : badInput.arguments) {
    arguments.push_back(Replaced(argument, folder.Path()));
  }
  const ProgramRun run = RunTiralScore({arguments, "", {}});

  EXPECT_EQ(run.status, badInput.status);
  EXPECT_EQ(run.out, "");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    files.push_back(entry.path().filename().string());
  }
  // Holds for failed and successful runs alike: out.csv is either kept or replaced, and nothing
  // else stays in the folder. A case must therefore not create files of its own there.
  EXPECT_EQ(files, std::vector<std::string>{"out.csv"}) << "a temporary file was left";
  // Content and time together show that the earlier table was not touched, not even replaced by an
  // equal one.
  if (badInput.status == 2) {
    EXPECT_EQ(run.err, Replaced(badInput.err, folder.Path()));
    EXPECT_EQ(ReadBytes(out), kEarlierTable);
    EXPECT_EQ(fs::last_write_time(out), earlier);
    return;
  }
  // Profiles that fail are reported in their rows alone; standard error is kept for runs that
  // stop.
  EXPECT_EQ(run.err, "");
  const CsvTable table = ParseCsv(ReadBytes(out));
  // One row more than the profiles, for the header. An exact count shows that a failed profile
  // neither drops out nor ends the table early.
  ASSERT_EQ(table.size(), badInput.rows.size() + 1);
  EXPECT_EQ(table[0][0], "source");
  for (std::size_t row = 0; row < badInput.rows.size(); ++row) {
    ExpectRow(table[row + 1], {Replaced(badInput.rows[row].source, folder.Path()),
                               badInput.rows[row].outcome, badInput.rows[row].error});
  }
}

// Follows the message when the command line itself is wrong, as with a missing --norms or an
// unknown option; messages about a file's content or path come without it.
const std::string kTryHelp = "Try 'tiral-score --help'.\n";

// In UnreadableProfile the same profile stands before and after a missing one: both get a row, so
// duplicates are kept and a failure does not stop the next file. In TableRows each bad line fails
// by itself, and the id "Müller, Anna" holds the delimiter and must come back whole. From
// MissingNorms on, nothing can be scored at all, so the status is 2 and the list of rows is empty.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    testing::Values(
        BadInputCase{"AllScored",
                     {"--norms", kNormsPoint, "--decimal-point", kExampleProfile},
                     0,
                     {{kExampleProfile, Outcome::Scored, ""}},
                     ""},
        BadInputCase{"UnreadableProfile",
                     {"--norms", kNormsPoint, "--decimal-point", kExampleProfile,
                      "{folder}/missing.txt", kExampleProfile},
                     1,
                     {{kExampleProfile, Outcome::Scored, ""},
                      {"{folder}/missing.txt", Outcome::Failed, "File not found"},
                      {kExampleProfile, Outcome::Scored, ""}},
                     ""},
        BadInputCase{
            "BadLine",
            {"--norms", kNormsPoint, "--decimal-point", kFixtures + "/abc_on_line_37.txt"},
            1,
            {{kFixtures + "/abc_on_line_37.txt", Outcome::Failed, "\"abc\" is an invalid integer"}},
            ""},
        BadInputCase{
            "AnswerSevenInAProfile",
            {"--norms", kNormsPoint, "--decimal-point", kFixtures + "/answer_7_on_line_5.txt"},
            1,
            {{kFixtures + "/answer_7_on_line_5.txt", Outcome::Failed,
              "\"7\" is not an answer value (1..4)"}},
            ""},
        BadInputCase{"UndefinedCorrelation",
                     {"--norms", kNormsPoint, "--decimal-point", kFixtures + "/equal_se_sums.txt"},
                     1,
                     {{kFixtures + "/equal_se_sums.txt", Outcome::CorrelationUndefined,
                       kInvalidFloatingPoint}},
                     ""},
        BadInputCase{
            "TableRows",
            {"--norms", kNormsComma, "--decimal-comma", "--table", kFixtures + "/survey.csv"},
            1,
            {{"example", Outcome::Scored, ""},
             {"short", Outcome::Failed, "line 3: 72 columns instead of 73"},
             {"seven", Outcome::Failed,
              "line 4, SE11 (\"SE11\"): \"7\" is not an answer; accepted: 1..4, \"Trifft voll "
              "zu\", \"Trifft zu\", \"Trifft teilweise zu\", \"Trifft nicht zu\""},
             {"equal", Outcome::CorrelationUndefined, kInvalidFloatingPoint},
             {"Müller, Anna", Outcome::Scored, ""}},
            ""},
        BadInputCase{"MissingNorms",
                     {kExampleProfile},
                     2,
                     {},
                     "tiral-score: --norms FILE is required\n" + kTryHelp},
        BadInputCase{"UnknownOption",
                     {"--norms", kNormsPoint, "--fast", kExampleProfile},
                     2,
                     {},
                     "tiral-score: unknown option '--fast'\n" + kTryHelp},
        BadInputCase{"UnreadableNormFile",
                     {"--norms", "{folder}/norms.txt", kExampleProfile},
                     2,
                     {},
                     "tiral-score: {folder}/norms.txt: File not found\n"},
        BadInputCase{"NormFileWithTheOtherDecimalSymbol",
                     {"--norms", kNormsComma, "--decimal-point", kExampleProfile},
                     2,
                     {},
                     "tiral-score: " + kNormsComma +
                         ": \"28,5\" is not a number with a decimal point, the decimal symbol "
                         "of --decimal-point; use --decimal-comma\n"},
        BadInputCase{"TableWithoutHeaderRow",
                     {"--norms", kNormsPoint, "--decimal-point", "--table", kExampleProfile},
                     2,
                     {},
                     "tiral-score: " + kExampleProfile +
                         ": line 1: the header row names no answer columns (SE1..SE36 and "
                         "FE1..FE36, also written se_01, FE.36 or SE 7) and has no 73 columns (an "
                         "id and 72 answers) separated by comma, semicolon or tab; name other "
                         "answer columns with --se-columns and --fe-columns (e.g. --se-columns "
                         "\"SE01_{n:02}\")\n"},
        BadInputCase{"TableInWindows1252WithoutTheOption",
                     {"--norms", kNormsPoint, "--decimal-point", "--table",
                      kFixtures + "/export_cp1252.csv", "--id", "Kennung"},
                     2,
                     {},
                     "tiral-score: " + kFixtures +
                         "/export_cp1252.csv: line 3: the table is not UTF-8; if it was saved by "
                         "a Windows program, try --encoding cp1252\n"},
        BadInputCase{
            "EmptyTable",
            {"--norms", kNormsPoint, "--decimal-point", "--table", kFixtures + "/empty.csv"},
            2,
            {},
            "tiral-score: " + kFixtures + "/empty.csv: the table is empty\n"},
        BadInputCase{
            "TableOfAHeaderAlone",
            {"--norms", kNormsPoint, "--decimal-point", "--table", kFixtures + "/header_only.csv"},
            2,
            {},
            "tiral-score: " + kFixtures +
                "/header_only.csv: the table is empty: it has no rows below its header "
                "row\n"},
        BadInputCase{"EmptyExternalAssessments",
                     {"--norms", kNormsPoint, "--decimal-point", "--self",
                      kExamples + "/selbst.csv", "--other", kFixtures + "/empty.csv"},
                     2,
                     {},
                     "tiral-score: " + kFixtures + "/empty.csv: the table is empty\n"},
        BadInputCase{"Utf8TableReadAsWindows1252",
                     {"--norms", kNormsPoint, "--decimal-point", "--table",
                      kFixtures + "/export_utf8.csv", "--id", "Kennung", "--encoding", "cp1252"},
                     2,
                     {},
                     "tiral-score: " + kFixtures +
                         "/export_utf8.csv: line 3: the table is UTF-8, not Windows-1252: read as "
                         "Windows-1252, \"\u00fc\" would become \"\u00c3\u00bc\"; leave out "
                         "--encoding cp1252\n"},
        BadInputCase{"UnreadableTable",
                     {"--norms", kNormsPoint, "--decimal-point", "--table", "{folder}/t.csv"},
                     2,
                     {},
                     "tiral-score: {folder}/t.csv: File not found\n"},
        BadInputCase{"TableIsAFolder",
                     {"--norms", kNormsPoint, "--decimal-point", "--table", "{folder}"},
                     2,
                     {},
                     "tiral-score: {folder}: Access denied\n"},
        BadInputCase{
            "OutputInAMissingFolder",
            {"--norms", kNormsPoint, "--decimal-point", kExampleProfile, "-o",
             "{folder}/no/out.csv"},
            2,
            {},
            "tiral-score: -o {folder}/no/out.csv: the folder {folder}/no does not exist\n"}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return info.param.name; });

TEST(TiralScore, HelpNeedsNoDisplayAndNoConfiguration) {
  const TempFolder config;
  // An empty value removes a variable, so neither display is set. HOME names a folder that does
  // not exist inside the configuration folder; settings written to either place would make the
  // last check fail.
  const ProgramRun run = RunTiralScore({{"--help"},
                                        "",
                                        {{"DISPLAY", ""},
                                         {"WAYLAND_DISPLAY", ""},
                                         {"XDG_CONFIG_HOME", config.Path()},
                                         {"HOME", config.PathOf("none")}}});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: tiral-score --norms FILE")) << run.out;
  EXPECT_NE(run.out.find("--table FILE"), std::string::npos);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_empty(config.Path()));
}

TEST(TiralScore, VersionIsTheProjectsVersion) {
  const ProgramRun run = RunTiralScore({{"--version"}, "", {}});
  EXPECT_EQ(run.status, 0);
  // TIRAL_VERSION has to be a string literal, as the compiler joins it with its neighbours.
  EXPECT_EQ(run.out, "tiral-score " TIRAL_VERSION "\n");
}

// The trial's two forms: "J\u00fcrgen" typed composed in the self-assessments and exported
// decomposed (u and a combining diaeresis) in the external ones, "Zo\u00eb" the other way round.
// Each is one person, named as the self-assessments spell them, scored as T01 and T02 are.
TEST(TiralScore, JoinsAnIdComposedWithItsDecomposedForm) {
  // Both calls differ in nothing but the two files, so whatever differs in the results comes from
  // the ids.
  const auto run = [](const std::string& self, const std::string& other) {
    return RunTiralScore({{"--norms", kNormsPoint, "--decimal-point", "--self", self, "--other",
                           other, "--id", "Kennung"},
                          "",
                          {}});
  };
  const ProgramRun joined =
      run(kFixtures + "/self_ids_nfc_nfd.csv", kFixtures + "/other_ids_nfd_nfc.csv");
  const ProgramRun plain = run(kExamples + "/selbst.csv", kExamples + "/fremd.csv");
  // Status 1 is what the plain example files give too, so it is no sign of an id that found no
  // partner; the comparison with the plain run below settles that.
  EXPECT_EQ(joined.status, 1);
  EXPECT_EQ(joined.status, plain.status);
  EXPECT_EQ(joined.err, plain.err);
  CsvTable rows = ParseCsv(joined.out);
  const CsvTable expected = ParseCsv(plain.out);
  ASSERT_EQ(rows.size(), expected.size());
  // Makes sure that rows 1 and 2 exist and that at least one more follows, to be compared without
  // any change.
  ASSERT_GT(rows.size(), 3U);
  // The composed spelling in one row and the decomposed in the other show that the source is taken
  // from the self-assessments and not normalized for output.
  EXPECT_EQ(rows[1][0], "J\u00fcrgen");
  EXPECT_EQ(rows[2][0], "Zoe\u0308");
  // With the two ids put back to those of the plain files, the whole tables must match, every
  // figure and message included. A person split in two would already have changed the number of
  // rows.
  rows[1][0] = "T01";
  rows[2][0] = "T02";
  EXPECT_EQ(rows, expected);
}

// --bom: every CSV file of the run starts with a UTF-8 byte-order mark, for spreadsheet programs
// that need one to show umlauts, and is otherwise what the run writes without it; the table of
// several raters' perspectives too.
TEST(TiralScore, StartsEveryCsvFileWithAByteOrderMarkWithBom) {
  const TempFolder folder;
  // Each entry pairs an input with the options that name its output files; the second is the
  // several raters' run, which has a table of perspectives.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> runs = {
      {{"--table", kExamples + "/umfrage.csv", "--id", "Kennung"},
       {"-o", "--summary", "--item-analysis"}},
      {{"--self", kExamples + "/selbst.csv", "--other", kExamples + "/fremd-mehrere.csv", "--id",
        "Kennung", "--raters", "--perspective", "Perspektive"},
       {"-o", "--perspectives"}}};
  for (const auto& [input, outputs] : runs) {
    // Index 0 holds the bytes written without the option, index 1 those with it, each by output
    // option.
    std::map<std::string, std::string> written[2];
    for (const bool mark : {false, true}) {
      std::vector<std::string> arguments = {"--norms", kNormsPoint, "--decimal-point"};
      arguments.insert(arguments.end(), input.begin(), input.end());
      for (const std::string& output : outputs) {
        // Cuts the first dash off the option to name the file: -o gives "o.csv", --summary gives
        // "-summary.csv".
        arguments.insert(arguments.end(), {output, folder.PathOf(output.substr(1) + ".csv")});
      }
      if (mark) {
        arguments.emplace_back("--bom");
      }
      const ProgramRun run = RunTiralScore({arguments, "", {}});
      // Unscored rows are allowed here; status 2 would mean that no files were written.
      EXPECT_LE(run.status, 1) << run.err;
      EXPECT_EQ(run.out, "");
      for (const std::string& output : outputs) {
        // Read right after the run, because the run with the mark writes to the same paths.
        written[mark ? 1 : 0][output] = ReadBytes(folder.PathOf(output.substr(1) + ".csv"));
      }
    }
    for (const std::string& output : outputs) {
      EXPECT_EQ(written[1][output], "\xEF\xBB\xBF" + written[0][output]) << output;
      // The line before would also pass if the plain file had a mark and the other one two.
      EXPECT_FALSE(written[0][output].starts_with("\xEF\xBB\xBF")) << output;
      // Two empty tables would satisfy both checks above, the second file then holding the mark
      // alone.
      EXPECT_GT(written[0][output].size(), 10U) << output;
    }
  }
}

TEST(TiralScore, WritesToStandardOutputWithoutDashO) {
  const ProgramRun run =
      RunTiralScore({{"--norms", kNormsPoint, "--decimal-point", kExampleProfile}, "", {}});
  EXPECT_EQ(run.status, 0);
  const CsvTable table = ParseCsv(run.out);
  // The header and one row: standard output carries the table and no other text, which would be
  // parsed as further rows.
  ASSERT_EQ(table.size(), 2U);
  EXPECT_EQ(table[1][0], kExampleProfile);
  // r_text, the column after r. It is compared instead of r, whose text runs to all the digits of
  // the double.
  EXPECT_EQ(table[1][kR + 1], "0.81");
  // The example's scale means, worked out by hand: r_means 0.6233...
  EXPECT_EQ(table[1][kMeansR + 1], "0.62");
  EXPECT_EQ(table[1][kAgreement], "31");
}

// The trial's person who rates himself higher on every scale: the sums correlate at 0.95 all the
// same, from the scales' lengths; the scale means show the shapes run apart (-0.89081, worked
// out with exact fractions).
TEST(TiralScore, MeansCorrelationSeesPastTheScalesLengths) {
  const ProgramRun run = RunTiralScore(
      {{"--norms", kNormsPoint, "--decimal-point", kFixtures + "/self_higher_on_every_scale.txt"},
       "",
       {}});
  EXPECT_EQ(run.status, 0) << run.err;
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 2U);
  ASSERT_EQ(table[1].size(), kColumns);
  EXPECT_EQ(table[1][kR + 1], "0.95");
  EXPECT_EQ(table[1][kMeansR + 1], "-0.89");
  // The leading digits are enough to show that the unrounded value is written; the last ones
  // depend on how the double comes out.
  EXPECT_TRUE(table[1][kMeansR].starts_with("-0.8908")) << table[1][kMeansR];
  EXPECT_EQ(table[1][kError], "");
}

// The input mixes the forms a list of paths can have: a line ending in CR LF, a blank line, one
// ending in LF, and a last line without an end. Three paths must result, so the CR is not part of
// the name, the blank line gives no row and the last path is not lost.
TEST(TiralScore, ReadsThePathsFromStandardInput) {
  const std::string input =
      kExampleProfile + "\r\n\n" + kFixtures + "/equal_se_sums.txt\n" + kExampleProfile;
  const ProgramRun run =
      RunTiralScore({{"--norms", kNormsPoint, "--decimal-point", "-"}, input, {}});
  EXPECT_EQ(run.status, 1);
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 4U);
  EXPECT_EQ(table[1][0], kExampleProfile);
  EXPECT_EQ(table[2][0], kFixtures + "/equal_se_sums.txt");
  // Shows that the second row is the undefined correlation and explains status 1; the paths around
  // it are scored as usual.
  EXPECT_EQ(table[2][kError], kInvalidFloatingPoint);
  EXPECT_EQ(table[3][0], kExampleProfile);
}

TEST(TiralScore, FolderStandsForItsFilesInNameOrder) {
  const TempFolder folder;
  // Creates b.txt before a.txt, so a listing in order of creation would not give the expected
  // rows.
  fs::copy_file(kExampleProfile, folder.PathOf("b.txt"));
  fs::copy_file(kFixtures + "/answer_7_on_line_5.txt", folder.PathOf("a.txt"));
  const ProgramRun run =
      RunTiralScore({{"--norms", kNormsPoint, "--decimal-point", folder.Path()}, "", {}});
  // The answer 7 in a.txt fails that profile; b.txt comes after it and still has its row.
  EXPECT_EQ(run.status, 1);
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 3U);
  EXPECT_EQ(table[1][0], folder.PathOf("a.txt"));
  EXPECT_EQ(table[2][0], folder.PathOf("b.txt"));
}

// A source holding the delimiter, a quote or a line end is quoted, so the table stays whole.
TEST(TiralScore, QuotesSourcesThatHoldSpecialCharacters) {
  const TempFolder folder;
  // One name with all three: a comma, quotes and a line feed. The file system has to accept them.
  const std::string name = folder.PathOf("a,\"b\"\nc.txt");
  fs::copy_file(kExampleProfile, name);
  const ProgramRun run = RunTiralScore({{"--norms", kNormsPoint, "--decimal-point", name}, "", {}});
  EXPECT_EQ(run.status, 0);
  // Looks at the raw bytes first, from the line feed that ends the header: the field is enclosed
  // in quotes, its quotes are doubled and its line feed stays as it is. Parsing alone would not
  // show the form in which it was written.
  EXPECT_NE(run.out.find("\n\"" + folder.Path() + "/a,\"\"b\"\"\nc.txt\","), std::string::npos)
      << run.out;
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 2U);
  EXPECT_EQ(table[1][0], name);
}

TEST(TiralScore, SemicolonTableWritesRWithADecimalComma) {
  const ProgramRun run = RunTiralScore(
      {{"--norms", kNormsPoint, "--decimal-point", "--delimiter", ";", kExampleProfile}, "", {}});
  EXPECT_EQ(run.status, 0);
  // Has to be split at semicolons; at commas, r itself would fall into two fields.
  const CsvTable table = ParseCsv(run.out, ';');
  ASSERT_EQ(table.size(), 2U);
  ASSERT_EQ(table[1].size(), kColumns);
  // A prefix, because r is written with all its digits, while r_text beside it is rounded and
  // keeps its point.
  EXPECT_TRUE(table[1][kR].starts_with("0,8")) << table[1][kR];
  EXPECT_EQ(table[1][kR].find('.'), std::string::npos);
  EXPECT_EQ(table[1][kR + 1], "0.81");
}

struct EncodedExportCase {
  std::string name;
  // The table and its encoding option, put after the options that every case shares.
  std::vector<std::string> arguments;
};

void PrintTo(const EncodedExportCase& encoded, std::ostream* out) {
  *out << encoded.name;
}

class EncodedExportTest : public testing::TestWithParam<EncodedExportCase> {};

// One survey export saved in several encodings, with umlauts and a euro sign in ids and free
// text, a line break in quotes and an answer that cannot be read: every one scores to the same
// bytes as the UTF-8 one.
TEST_P(EncodedExportTest, ScoresToTheTableOfTheUtf8Export) {
  const std::vector<std::string> common{"--norms", kNormsPoint, "--decimal-point", "--id",
                                        "Kennung"};
  std::vector<std::string> arguments = common;
  arguments.insert(arguments.end(), {"--table", kFixtures + "/export_utf8.csv"});
  const ProgramRun utf8 = RunTiralScore({arguments, "", {}});
  // Status 1 comes from the answer that cannot be read. The result is pinned down before it serves
  // as the expected value, or two equally wrong tables would pass.
  ASSERT_EQ(utf8.status, 1) << utf8.err;
  const CsvTable table = ParseCsv(utf8.out);
  std::vector<std::string> sources;
  for (std::size_t row = 1; row < table.size(); ++row) {
    sources.push_back(table[row][0]);
  }
  // The bytes are spelled out as UTF-8. The last id is split in two literals because a hexadecimal
  // escape takes in every hex digit that follows: "\x9Fe" would be read as one number.
  ASSERT_EQ(sources, (std::vector<std::string>{"Anna Schmidt", "J\xC3\xBCrgen Wei\xC3\x9F",
                                               "Zo\xC3\xAB \xC3\x98rsted", "\xC3\x84rger",
                                               "Stra\xC3\x9F"
                                               "e 7"}));
  ASSERT_EQ(table[4][kError],
            "line 6, SE11 (\"SE11\"): \"7\" is not an answer; accepted: 1..4, \"Trifft voll zu\", "
            "\"Trifft zu\", \"Trifft teilweise zu\", \"Trifft nicht zu\"");

  // Starts again from the common options, so that the UTF-8 table is not passed as well.
  arguments = common;
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const ProgramRun encoded = RunTiralScore({arguments, "", {}});
  EXPECT_EQ(encoded.status, 1);
  EXPECT_EQ(encoded.err, "");
  // The complete output is compared, including the line number in the message, so positions too
  // must not depend on the encoding.
  EXPECT_EQ(encoded.out, utf8.out);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedExportTest,
    testing::Values(
        EncodedExportCase{"Windows1252",
                          {"--table", kFixtures + "/export_cp1252.csv", "--encoding", "cp1252"}},
        EncodedExportCase{"Utf16LittleEndian", {"--table", kFixtures + "/export_utf16le.csv"}},
        // The byte-order mark names the encoding.
        EncodedExportCase{"Utf16WhereWindows1252IsAskedFor",
                          {"--table", kFixtures + "/export_utf16le.csv", "--encoding", "cp1252"}}),
    [](const testing::TestParamInfo<EncodedExportCase>& info) { return info.param.name; });

struct LocaleCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> environment;
  // The norm file that these settings can read; the test takes the other one for the run that must
  // fail.
  std::string norms;
};

void PrintTo(const LocaleCase& locale, std::ostream* out) {
  *out << locale.name;
}

class RegionalSettingsTest : public testing::TestWithParam<LocaleCase> {};

// The norm file is read with the symbols of the user's settings, as in the window.
TEST_P(RegionalSettingsTest, ChooseTheDecimalSymbolOfTheNormFile) {
  const LocaleCase& locale = GetParam();
  // No decimal option is given, so the environment alone decides how the norm file is read.
  const ProgramRun right =
      RunTiralScore({{"--norms", locale.norms, kExampleProfile}, "", locale.environment});
  EXPECT_EQ(right.status, 0) << right.err;
  EXPECT_EQ(right.err, "");
  // For German settings the case names the decimal-comma file, so this is the decimal-point one,
  // and the message has to recommend --decimal-point.
  const std::string& other = locale.norms == kNormsComma ? kNormsPoint : kNormsComma;
  const ProgramRun wrong =
      RunTiralScore({{"--norms", other, kExampleProfile}, "", locale.environment});
  // The wrong symbol stops the run instead of giving misread norms.
  EXPECT_EQ(wrong.status, 2);
  // The message names what chose the symbol and the option that reads the file.
  EXPECT_TRUE(wrong.err.ends_with(
      ", the decimal symbol of the regional settings; use " +
      std::string(other == kNormsComma ? "--decimal-comma\n" : "--decimal-point\n")))
      << wrong.err;
}

// LC_ALL goes before LC_NUMERIC, and that before LANG. The last two cases remove the stronger
// variables first, as one inherited from the test's environment would hide the setting under test:
// German numbers win over LANG=en_US, and LANG=fr_FR decides once nothing stands above it.
INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalSettingsTest,
    testing::Values(LocaleCase{"German", {{"LC_ALL", "de_DE.UTF-8"}}, kNormsComma},
                    LocaleCase{"English", {{"LC_ALL", "en_US.UTF-8"}}, kNormsPoint},
                    LocaleCase{
                        "NumericOnlyGerman",
                        {{"LC_ALL", ""}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                        kNormsComma},
                    LocaleCase{"LanguageFrench",
                               {{"LC_ALL", ""}, {"LC_NUMERIC", ""}, {"LANG", "fr_FR.UTF-8"}},
                               kNormsComma}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// English settings would choose the point and refuse this file with status 2, so status 0 shows
// that the option was followed.
TEST(TiralScore, DecimalOptionsOverrideTheRegionalSettings) {
  const ProgramRun run =
      RunTiralScore({{"--norms", kNormsComma, "--decimal-comma", kExampleProfile},
                     "",
                     {{"LC_ALL", "en_US.UTF-8"}}});
  EXPECT_EQ(run.status, 0) << run.err;
}

// A norm given as Nan stops every profile in its band step, as it stops the window's.
TEST(TiralScore, NormThatIsNoNumberFailsEveryProfile) {
  const TempFolder folder;
  std::string norms = "Nan\r\n";
  for (int line = 2; line <= 24; ++line) {
    norms += "4\r\n";
  }
  const std::string path = folder.Write("norms.txt", norms);
  const ProgramRun run =
      RunTiralScore({{"--norms", path, "--decimal-point", kExampleProfile}, "", {}});
  // Status 1 and not 2: the norm file counts as readable, and the failure belongs to each
  // profile's row.
  EXPECT_EQ(run.status, 1);
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 2U);
  // The message is the same as for an undefined correlation. The outcome tells them apart: here
  // every figure must be empty, not just r and r_text.
  ExpectRow(table[1], {kExampleProfile, Outcome::Failed, kInvalidFloatingPoint});
}

}  // namespace

namespace {

// How an output can name an input file without being the same string.
enum class Spelling { Same, DotFolder, UpAndDown, SymbolicLink, HardLink };

struct SameFileCase {
  const char* name;
  // One of -o, --summary and --make-norms; the test leaves out --norms for the last.
  const char* output;  // the option that would write over the input
  const char* input;   // "norms", "table" or "profile"
  Spelling spelling;
};

void PrintTo(const SameFileCase& sameFile, std::ostream* out) {
  *out << sameFile.name;
}

class SameFileTest : public testing::TestWithParam<SameFileCase> {};

// An output that is one of the inputs once lost the norm file: it is refused before anything
// is read or written, however the two paths are spelt.
TEST_P(SameFileTest, OutputOverAnInputIsRefused) {
  const TempFolder folder;
  const SameFileCase& sameFile = GetParam();
  // Works on copies of the examples, so a run that does write over its input damages nothing
  // outside the test's folder.
  const std::string norms = folder.Write("normen.txt", ReadBytes(kNormsPoint));
  const std::string table = folder.Write("umfrage.csv", ReadBytes(kExamples + "/umfrage.csv"));
  const std::string profile = folder.Write("profil.txt", ReadBytes(kExampleProfile));
  // Turned into strings for the comparison, since == on two char pointers would compare addresses.
  const std::string input = std::string(sameFile.input) == "norms"   ? norms
                            : std::string(sameFile.input) == "table" ? table
                                                                     : profile;
  const std::string name = fs::path(input).filename().string();
  std::string target;
  // Every spelling leads to the input itself; what differs is how much has to be resolved to see
  // it.
  switch (sameFile.spelling) {
    case Spelling::Same:
      target = input;
      break;
    case Spelling::DotFolder:
      target = folder.Path() + "/./" + name;
      break;
    case Spelling::UpAndDown:
      // The folder has to exist, as the system looks up "sub" before it goes back up.
      fs::create_directory(folder.Path() + "/sub");
      target = folder.Path() + "/sub/../" + name;
      break;
    case Spelling::SymbolicLink:
      target = folder.Path() + "/link.txt";
      fs::create_symlink(input, target);
      break;
    case Spelling::HardLink:
      target = folder.Path() + "/hard.txt";
      // Made in the same folder, because a hard link cannot cross file systems.
      fs::create_hard_link(input, target);
      break;
  }
  std::vector<std::string> arguments{sameFile.output, target};
  // --make-norms writes a norm file instead of reading one, so that case runs without --norms.
  if (std::string(sameFile.output) != "--make-norms") {
    arguments.insert(arguments.end(), {"--norms", norms});
  }
  arguments.emplace_back("--decimal-point");
  if (std::string(sameFile.input) == "profile") {
    arguments.push_back(profile);
  } else {
    arguments.insert(arguments.end(), {"--table", table, "--id", "Kennung"});
  }
  // Read before the run and compared at the end: the refusal must come before the file is opened
  // for writing, which would already empty it.
  const std::string before = ReadBytes(input);
  const ProgramRun run = RunTiralScore({arguments, "", {}});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "");
  // Norms and tables are named by their option. A profile has none, being a plain argument, so the
  // message says "an input".
  const std::string role = std::string(sameFile.input) == "norms"   ? "--norms"
                           : std::string(sameFile.input) == "table" ? "--table"
                                                                    : "an input";
  // The path in the message is the input's as it was given, not the other spelling used for the
  // output.
  EXPECT_EQ(run.err, "tiral-score: " + std::string(sameFile.output) + " names the same file as " +
                         role + ": " + input + "\n");
  EXPECT_EQ(ReadBytes(input), before);
}

// Not every combination is run: the norm file meets all five spellings, the table and the profile
// a few each. NormsOverTheTable is the reverse danger, a new norm file written over the survey it
// is worked out from.
INSTANTIATE_TEST_SUITE_P(
    Outputs, SameFileTest,
    testing::Values(SameFileCase{"TableOverNorms", "-o", "norms", Spelling::Same},
                    SameFileCase{"TableOverNormsInDotFolder", "-o", "norms", Spelling::DotFolder},
                    SameFileCase{"SummaryOverNormsUpAndDown", "--summary", "norms",
                                 Spelling::UpAndDown},
                    SameFileCase{"TableOverNormsByLink", "-o", "norms", Spelling::SymbolicLink},
                    SameFileCase{"TableOverNormsByHardLink", "-o", "norms", Spelling::HardLink},
                    SameFileCase{"TableOverItsTable", "-o", "table", Spelling::DotFolder},
                    SameFileCase{"NormsOverTheTable", "--make-norms", "table", Spelling::Same},
                    SameFileCase{"TableOverAProfile", "-o", "profile", Spelling::SymbolicLink}),
    [](const testing::TestParamInfo<SameFileCase>& info) { return info.param.name; });

// Neither file exists yet, so there is no file identity to compare, and the two spellings have to
// be recognized as one path. The message shows the path as -o has it.
TEST(TiralScore, TwoOutputsInOneFileAreRefused) {
  const TempFolder folder;
  const ProgramRun run =
      RunTiralScore({{"--norms", kNormsPoint, "--decimal-point", "-o", folder.Path() + "/t.csv",
                      "--summary", folder.Path() + "/./t.csv", kExampleProfile},
                     "",
                     {}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "tiral-score: --summary names the same file as -o: " + folder.Path() + "/t.csv\n");
  // The refusal comes before either table is begun; the folder does not even hold a temporary
  // file.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
