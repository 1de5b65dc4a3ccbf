/*
 * Writes small result tables and norm sets into a temporary folder, runs tiral-score --change on
 * them and compares exit status, messages and output with exact expectations. Header, Row and
 * NormSet build the input text, and their optional columns have to be chosen alike for one table.
 * The stop cases expect status 2 and untouched output files; the runs that write a table expect
 * status 1, because some row in them could not be compared. Paths exist only once a test has its
 * folder, so the stop cases carry marks that are replaced at run time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "score_program.h"
#include "support/temp_folder.h"

// tiral-score --change run as a user runs it: what stops it before anything is written, what a
// person who cannot be compared gets, and hand-worked rows read back.
namespace {

namespace fs = std::filesystem;

const std::string kExamples = TIRAL_EXAMPLES_DIR;
const std::string kEarlierTable = "earlier table\n";
// Ends the messages about options that do not fit together; messages about a file's contents come
// without it.
const std::string kTryHelp = "Try 'tiral-score --help'.\n";

// The columns a comparison reads, in an order of their own and with one it does not know: they
// are found by name.
std::string Header(bool raters, bool normGroup) {
  // With both flags off this makes 17 columns: time stamp, source, six FE sums, six SE sums,
  // error, agreement and r. Each flag adds one. Rows written by hand below depend on this count
  // and order.
  std::string header = "zeitstempel,source";
  if (raters) {
    header += ",n_raters";
  }
  for (const char* sheet : {"fe", "se"}) {
    for (int scale = 1; scale <= 6; ++scale) {
      header += std::string(",") + sheet + "_sum_" + std::to_string(scale);
    }
  }
  header += ",error,agreement_percent,r";
  if (normGroup) {
    header += ",norm_group";
  }
  return header + "\n";
}

// A row: FE sums, then SE sums, each scale the same.
std::string Row(const std::string& source, const std::string& raters, const std::string& fe,
                const std::string& se, const std::string& error = "",
                const std::string& group = "") {
  // Empty raters or group leave the whole field out, not just its text, so they must be empty
  // exactly when Header was called without that column; otherwise the later fields shift by one.
  std::string row = "2027-01-01," + source;
  if (!raters.empty()) {
    row += "," + raters;
  }
  for (int scale = 1; scale <= 6; ++scale) {
    row += "," + fe;
  }
  for (int scale = 1; scale <= 6; ++scale) {
    row += "," + se;
  }
  row += "," + error + ",50,0.5";
  if (!group.empty()) {
    row += "," + group;
  }
  return row + "\n";
}

// SD 10 and reliability 0.75 (SEM 5) for every scale but SE 1: SD 5, reliability 0 (SEM 5).
std::string NormSet(const std::vector<std::string>& groups, bool withReliability = true) {
  // SEM is SD·√(1 − reliability): 10·√0.25 = 5 and 5·√1 = 5. The sums can thus be worked out with
  // one SEM throughout, while the two kinds of scale reach it by different figures.
  std::string text = "group,assessment,scale,n,mean,sd,reliability,distribution\n";
  for (const std::string& group : groups) {
    for (const char* sheet : {"SE", "FE"}) {
      for (int scale = 1; scale <= 6; ++scale) {
        const bool first = std::string(sheet) == "SE" && scale == 1;
        // A blank field means no reliability, whereas "0" is a value to calculate with. Scale 4 is
        // left blank on both sheets; SE comes first, and the message expected in NoReliability
        // names SE scale 4.
        const std::string reliability =
            !withReliability && scale == 4 ? "" : (first ? "0" : "0.75");
        // An empty group name leaves the first field blank, which makes a set without groups:
        // ",SE,1,,30,5,0," is its first row. The fields for n and distribution stay blank
        // throughout.
        text += group;
        text += std::string(",") + sheet + "," + std::to_string(scale) + ",,30,";
        text += first ? "5" : "10";
        text += "," + reliability + ",\n";
      }
    }
  }
  return text;
}

struct StopCase {
  std::string name;
  std::string earlier;  // the tables' contents; "{set}" etc. in the arguments stand for files
  std::string later;
  // Empty text selects the example norm file instead of a written set; NormFileOf24Lines uses
  // this.
  std::string norms;
  std::vector<std::string> arguments;  // {earlier} {later} {norms} stand for the files
  std::string err;                     // {earlier} {later} {norms} for the paths
};

void PrintTo(const StopCase& stop, std::ostream* out) {
  *out << stop.name;
}

// Replaces each mark wherever it occurs, pair by pair. The search starts again from the beginning
// after each replacement, so a value must not contain its own mark, or the loop would not end.
std::string Replaced(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& marks) {
  for (const auto& [mark, value] : marks) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

using ChangeStopTest = testing::TestWithParam<StopCase>;

TEST_P(ChangeStopTest, WritesNothingAndSaysWhy) {
  const StopCase& stop = GetParam();
  const TempFolder folder;
  const std::string out = folder.Write("out.csv", kEarlierTable);
  const std::string summary = folder.Write("summary.csv", kEarlierTable);
  // A time well in the past shows a rewrite even when it puts back the same bytes, which the
  // comparison of contents alone would miss.
  const fs::file_time_type earlier = fs::file_time_type::clock::now() - std::chrono::hours(50);
  fs::last_write_time(out, earlier);
  // The input files are written while this list is built, so they are in place before the program
  // starts. The same list later fills the paths into the expected message.
  const std::vector<std::pair<std::string, std::string>> marks{
      {"{earlier}", folder.Write("spring.csv", stop.earlier)},
      {"{later}", folder.Write("autumn.csv", stop.later)},
      {"{norms}", stop.norms.empty() ? kExamples + "/normen-dezimalpunkt.txt"
                                     : folder.Write("set.csv", stop.norms)}};
  // The outputs are named first, so a case's own arguments come last. In OneTableOnly nothing
  // follows "{earlier}" that could be taken for the second table.
  std::vector<std::string> arguments{"-o", out, "--change-summary", summary};
  for (const std::string& argument : stop.arguments) {
    arguments.push_back(Replaced(argument, marks));
  }
  const ProgramRun run = RunTiralScore({arguments, "", {}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, Replaced(stop.err, marks));
  EXPECT_EQ(ReadBytes(out), kEarlierTable);
  EXPECT_EQ(ReadBytes(summary), kEarlierTable);
  EXPECT_EQ(fs::last_write_time(out), earlier);
}

const std::string kPlain =
    Header(false, false) + Row("A", "", "20", "20") + Row("B", "", "20", "20");
// The same persons and sums; the n_raters column is what makes this a table from a run with
// several raters.
const std::string kRaters =
    Header(true, false) + Row("A", "2", "20", "20") + Row("B", "3", "20", "20");
const std::vector<std::string> kCompare{"--change", "{earlier}", "{later}", "--norms", "{norms}"};

// Takes the first list by value, so kCompare stays as it is for the other cases.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Each case starts from input that fits together and changes one thing. The repeated source is
// tried on neighbouring lines (B on 3 and 4) and with another person between (A on 2 and 4), so a
// check of adjacent rows alone would not pass. LacksAColumn renames one header field and leaves
// the number of columns alone.
INSTANTIATE_TEST_SUITE_P(
    Stops, ChangeStopTest,
    testing::Values(
        StopCase{"NoNorms",
                 kPlain,
                 kPlain,
                 NormSet({""}),
                 {"--change", "{earlier}", "{later}"},
                 "tiral-score: --change needs --norms SET, a norm set with the reliabilities that "
                 "judge a change\n" +
                     kTryHelp},
        StopCase{"OneTableOnly",
                 kPlain,
                 kPlain,
                 NormSet({""}),
                 {"--norms", "{norms}", "--change", "{earlier}"},
                 "tiral-score: --change takes two tables, EARLIER and LATER\n" + kTryHelp},
        StopCase{"WithAnInput", kPlain, kPlain, NormSet({""}),
                 With(kCompare, {"--table", "{earlier}"}),
                 "tiral-score: --table does not go with --change, which compares two result "
                 "tables\n" +
                     kTryHelp},
        StopCase{"WithAProfile", kPlain, kPlain, NormSet({""}), With(kCompare, {"{earlier}"}),
                 "tiral-score: a PROFILE ('{earlier}') does not go with --change, which compares "
                 "two result tables\n" +
                     kTryHelp},
        StopCase{"NormFileOf24Lines", kPlain, kPlain, "", kCompare,
                 "tiral-score: {norms}: a change is judged by the reliabilities of a norm set, and "
                 "this is a norm file of 24 lines\n"},
        StopCase{"NoReliability", kPlain, kPlain, NormSet({""}, false), kCompare,
                 "tiral-score: {norms}: the norm set gives no reliability for SE scale 4, which a "
                 "change is judged by\n"},
        StopCase{"LacksAColumn", kPlain, Replaced(kPlain, {{",fe_sum_4", ",fe_summe_4"}}),
                 NormSet({""}), kCompare,
                 "tiral-score: {later}: this is no table that tiral-score wrote: it has no column "
                 "\"fe_sum_4\"\n"},
        StopCase{"TwoKindsOfRun", kPlain, kRaters, NormSet({""}), kCompare,
                 "tiral-score: the earlier table ({earlier}) is from a run of one external "
                 "assessment per person, the later table ({later}) from a run with several raters "
                 "(it has n_raters); compare tables of the same kind of run\n"},
        StopCase{"SourceTwiceInARow", kPlain + Row("B", "", "21", "21"), kPlain, NormSet({""}),
                 kCompare,
                 "tiral-score: {earlier}: line 4: the source \"B\" is named twice (first on line "
                 "3); a person has one row in each table\n"},
        StopCase{"SourceTwiceApart", kPlain, kPlain + Row("A", "", "21", "21"), NormSet({""}),
                 kCompare,
                 "tiral-score: {later}: line 4: the source \"A\" is named twice (first on line "
                 "2); a person has one row in each table\n"},
        StopCase{"GroupsWithoutNormGroup", kPlain, kPlain, NormSet({"Team", "Leitung"}), kCompare,
                 "tiral-score: {norms}: the norm set has groups, and the later table ({later}) "
                 "has no column norm_group: give --norm-group NAME, the group for everyone\n"},
        StopCase{"NoSuchGroup", kPlain, kPlain, NormSet({"Team", "Leitung"}),
                 With(kCompare, {"--norm-group", "Azubi"}),
                 "tiral-score: {norms}: the norm set has no group \"Azubi\"; its groups: \"Team\", "
                 "\"Leitung\"\n"}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Norms and a profile are given but no --change, so the summary has no comparison to describe.
TEST(ChangeOptions, SummaryGoesWithChange) {
  const ProgramRun run = RunTiralScore({{"--norms", kExamples + "/normen-dezimalpunkt.txt",
                                         "--change-summary", "s.csv", kExamples + "/profil.txt"},
                                        "",
                                        {}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "tiral-score: --change-summary FILE goes with --change EARLIER LATER\n" + kTryHelp);
}

// Hand-worked persons: SE 1 at reliability 0 (SEM = SD = 5, SE_diff √50), 20 → 34: RCI
// 14/√50 = 1.9799 > 1.96; FE at SEM 5 with one rater, then five: SE_diff √30, 20 → 31: RCI
// 11/√30 = 2.0083. Persons only in one table and error rows are named, sorted by source.
TEST(ChangeRun, HandWorkedRowsAndThoseThatCannotBeCompared) {
  const TempFolder folder;
  // Zoe stands before Anna so that the order of the result has to come from sorting. Ben's row is
  // written by hand: 13 commas pass over n_raters and the 12 sums, and the doubled quotes are CSV
  // for a message that itself begins with "Ben" in quotes.
  const std::string spring = folder.Write(
      "spring.csv", Header(true, false) + Row("Zoe", "1", "20", "20") +
                        Row("Anna", "1", "20", "20") + "2027-01-01,Ben" + std::string(13, ',') +
                        ",\"\"\"Ben\"\" has no external assessment\",,\n" +
                        Row("Cleo", "2", "20", "20"));
  // Anna's group is written "team" although the set says "Team": she is still compared, and her
  // result row has to carry the set's spelling. Zoe's group is not in the set at all.
  const std::string autumn =
      folder.Write("autumn.csv", Header(true, true) + Row("Anna", "5", "31", "34", "", "team") +
                                     Row("Ben", "4", "31", "34", "", "Team") +
                                     Row("Dora", "1", "31", "34", "", "Team") +
                                     Row("Zoe", "2", "31", "34", "", "Azubi"));
  const std::string norms = folder.Write("set.csv", NormSet({"Team", "Leitung"}));
  const std::string summary = folder.PathOf("summary.csv");
  const ProgramRun run = RunTiralScore(
      {{"--change", spring, autumn, "--norms", norms, "--change-summary", summary}, "", {}});
  // Four of the five persons cannot be compared. That gives status 1, yet the table is written in
  // full and standard error stays empty, since the reasons stand in the rows.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 6U);
  // The source, then for SE and again for FE five blocks of six scales (earlier, later, change,
  // RCI, verdict), then two columns each for r and agreement, the norm group and the error: 1 + 60
  // + 4 + 2 = 67. So SE scale 1 is at 1, 7, 13, 19 and 25, and FE scale 1 lies 30 further on.
  ASSERT_EQ(table[0].size(), 67U);
  EXPECT_EQ(table[0][1], "se_earlier_1");
  EXPECT_EQ(table[0][19], "se_rci_1");
  EXPECT_EQ(table[0][61], "r_earlier");
  EXPECT_EQ(table[0][65], "norm_group");
  EXPECT_EQ(table[0][66], "error");
  std::vector<std::string> sources;
  for (std::size_t row = 1; row < table.size(); ++row) {
    sources.push_back(table[row][0]);
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"Anna", "Ben", "Cleo", "Dora", "Zoe"}));
  const std::vector<std::string>& anna = table[1];
  EXPECT_EQ(anna[1], "20");
  EXPECT_EQ(anna[7], "34");
  EXPECT_EQ(anna[13], "14");
  // Worked out to 22 digits; the program's quotient of two rounded doubles may be an ulp off.
  const auto near = [](const std::string& text, double exact) {
    // The tolerance is a few steps of a double near 2, where neighbouring values lie 2.2e-16 apart
    // below 2 and 4.4e-16 above. The text is added because a failure is reported at this line for
    // each caller alike.
    EXPECT_NEAR(std::stod(text), exact, 1e-15) << text;
  };
  near(anna[19], 1.979898987322333068322);
  EXPECT_EQ(anna[25], "1");
  // SE 2: SEM 5 as well (SD 10, reliability 0.75), 14/√50.
  near(anna[20], 1.979898987322333068322);
  EXPECT_EQ(anna[31], "20");
  EXPECT_EQ(anna[37], "31");
  EXPECT_EQ(anna[43], "11");
  // Raters divide the squared SEM of the FE sums: 25/1 + 25/5 = 30. Without the division this
  // would be 11/√50 = 1.56, below 1.96, and the verdict would not be 1.
  near(anna[49], 2.008316044185609082676);
  EXPECT_EQ(anna[55], "1");
  EXPECT_EQ(anna[61], "0.5");
  EXPECT_EQ(anna[63], "50");
  EXPECT_EQ(anna[65], "Team");
  EXPECT_EQ(anna[66], "");
  // Ben has usable sums in the later table, but an error row on one side is enough to rule the
  // comparison out.
  EXPECT_EQ(table[2][66], "an error row in the earlier table (" + spring +
                              "): \"Ben\" has no external assessment");
  EXPECT_EQ(table[3][66], "only in the earlier table (" + spring + ")");
  EXPECT_EQ(table[4][66], "only in the later table (" + autumn + ")");
  EXPECT_EQ(table[5][66], "the later table (" + autumn + "): the norm set has no group \"Azubi\"");
  // Someone who cannot be compared has only source and error filled, columns 0 and 66. Even sums
  // known from one table and a valid norm group, as Dora has, are left blank.
  for (std::size_t row = 2; row < table.size(); ++row) {
    for (std::size_t column = 1; column < 66; ++column) {
      EXPECT_EQ(table[row][column], "") << table[row][0] << ", column " << column;
    }
  }
  const CsvTable figures = ParseCsv(ReadBytes(summary));
  // One header and a row for each of six scales on two sheets, SE before FE, so FE scale 1 is row
  // 7.
  ASSERT_EQ(figures.size(), 13U);
  EXPECT_EQ(figures[0],
            (std::vector<std::string>{"assessment", "scale", "n", "mean_change", "sd_change", "d_z",
                                      "reliably_higher", "unchanged", "reliably_lower"}));
  // Anna alone counts here, so n is 1 and the mean is her own change. One value has no standard
  // deviation, which leaves sd_change and d_z blank rather than 0.
  EXPECT_EQ(figures[1], (std::vector<std::string>{"SE", "1", "1", "14", "", "", "1", "0", "0"}));
  EXPECT_EQ(figures[7], (std::vector<std::string>{"FE", "1", "1", "11", "", "", "1", "0", "0"}));
}

}  // namespace

namespace {

// Error rows of ids that were empty have no source: no person to join, told and counted.
TEST(ChangeRun, RowsWithoutASourceAreToldAndLeftOut) {
  const TempFolder folder;
  const std::string row = Row("A", "", "20", "20");
  // 14 commas in all lead to the error column: one after the time stamp, twelve for the empty
  // source and sums up to the last but one, and one before the message.
  const std::string noSource =
      "2027-01-01," + std::string(12, ',') + ",line 3: the id is empty,,\n";
  // The rows without a source stand before and after A. Both have the same empty source, and this
  // must not count as a person named twice, which would stop the run with status 2.
  const std::string spring =
      folder.Write("spring.csv", Header(false, false) + noSource + row + noSource);
  const std::string autumn = folder.Write("autumn.csv", Header(false, false) + row);
  const std::string norms = folder.Write("set.csv", NormSet({""}));
  const ProgramRun run = RunTiralScore({{"--change", spring, autumn, "--norms", norms}, "", {}});
  // A is compared without trouble, so the status 1 comes from the rows left out.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tiral-score: " + spring +
                         ": 2 rows have no source and cannot be compared; left out\n");
  const CsvTable table = ParseCsv(run.out);
  // The header and A: rows without a source are told on standard error and get no row of their
  // own.
  ASSERT_EQ(table.size(), 2U);
  EXPECT_EQ(table[1][0], "A");
  // Equal sums of 20 give a change written as "0", not a blank, which would mean not compared.
  EXPECT_EQ(table[1][13], "0");
}

}  // namespace
