/*
 * Checks tiral-score from the outside, by exit status, standard output, standard error and the
 * bytes of the files it writes. Generators turn one reproducible group of answers into several
 * table layouts, and the tests require the same result whichever layout went in. Expected norms
 * and summaries are constants worked out by hand, so the program is not measured against its own
 * arithmetic. The fixtures build on each other: the summary tests add further profiles to the
 * three that the norm tests write into a temporary folder. In these runs status 0 means that
 * everything was used, 1 that the output was written although some input failed, and 2 that the
 * run stopped without writing its files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/norm_file.h"
#include "files/norm_file_commands.h"
#include "model/captions.h"
#include "model/globals.h"
#include "score_program.h"
#include "support/temp_folder.h"

// tiral-score on a group, as a practitioner runs it: the same group from the forms survey tools
// export, norms made from the group, and a summary of it.
namespace {

namespace fs = std::filesystem;

const std::string kExamples = TIRAL_EXAMPLES_DIR;
const std::string kFixtures = TIRAL_SCORE_FIXTURES;
// Score reads this file with --decimal-point, so those runs do not depend on the regional settings
// of the machine.
const std::string kNormsPoint = kExamples + "/normen-dezimalpunkt.txt";
// Ends the messages about options that do not fit together. Messages about a particular file or
// folder come without it.
const std::string kTryHelp = "Try 'tiral-score --help'.\n";

// One person's answers to both forms. Positions count from 0 while column names count from 1, so
// the generators subtract 1 when they start from an item number.
struct Answers {
  std::string id;
  std::vector<int> se;  // items 1..36 at 0..35
  std::vector<int> fe;
};

// Ids run from P1 to P<size>. The generator is seeded anew in each call, so two calls with one
// size give equal groups, and a smaller group equals the start of a larger one.
std::vector<Answers> RandomGroup(int size) {
  // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same group in every run
  std::mt19937 generator(20240501);
  std::uniform_int_distribution<int> answer(1, 4);
  std::vector<Answers> group;
  for (int person = 1; person <= size; ++person) {
    Answers answers{"P" + std::to_string(person), {}, {}};
    for (int item = 1; item <= 36; ++item) {
      // SE and FE draw in turn from one generator, so changing the order or number of draws
      // changes every later answer. The tests compare layouts of the same group with each other
      // and do not rely on particular values.
      answers.se.push_back(answer(generator));
      answers.fe.push_back(answer(generator));
    }
    group.push_back(std::move(answers));
  }
  return group;
}

// Today's fixed layout: id, SE 1..36, FE 1..36, with names that are no answer names.
std::string Positional(const std::vector<Answers>& group) {
  std::string text = "Nummer";
  for (int column = 1; column <= 72; ++column) {
    text += ",Frage " + std::to_string(column);
  }
  text += "\n";
  for (const Answers& person : group) {
    text += person.id;
    // The order of the two sheets is the layout itself: with the id in column 1, SE fills columns
    // 2 to 37 and FE columns 38 to 73. Nothing in the header would reveal a swap.
    for (const std::vector<int>* sheet : {&person.se, &person.fe}) {
      for (const int value : *sheet) {
        text += "," + std::to_string(value);
      }
    }
    text += "\n";
  }
  return text;
}

// As a survey tool exports it: semicolons, columns in an order of its own with time stamps and
// free text between them, the id not first, names spelt in several ways, every third answer
// as its caption.
std::string Named(const std::vector<Answers>& group) {
  // A column carries its name together with the function that fills its cells, so shuffling moves
  // both at once and an answer cannot end up under another item's name.
  struct Column {
    std::string name;
    std::function<std::string(const Answers&)> cell;
  };
  std::vector<Column> columns;
  for (int item = 1; item <= 36; ++item) {
    const auto at = static_cast<std::size_t>(item - 1);
    // Items divisible by 3 are written as captions, the others as digits. The choice hangs on the
    // item, so a column is either all captions or all digits.
    const auto cell = [item](int value) {
      return item % 3 == 0 ? std::string(AnswerCaption(value)) : std::to_string(value);
    };
    // Item 3 becomes "SE 03" and "Fe.3", item 4 "se_04" and "Fe.4": case, separator and leading
    // zero all vary. The lambdas capture by value because they are called long after this pass of
    // the loop has ended.
    columns.push_back(
        {(item % 2 == 0 ? "se_" : "SE ") + std::string(item < 10 ? "0" : "") + std::to_string(item),
         [at, cell](const Answers& person) { return cell(person.se[at]); }});
    columns.push_back({"Fe." + std::to_string(item),
                       [at, cell](const Answers& person) { return cell(person.fe[at]); }});
  }
  // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same group in every run
  std::mt19937 generator(7);
  std::shuffle(columns.begin(), columns.end(), generator);
  // The three columns that are no answers go in after the shuffle, so their places are fixed: the
  // time stamp first, the id at index 20 (the 21st column) and the comment last, 75 columns in
  // all.
  columns.insert(columns.begin(), {"Zeitstempel", [](const Answers&) { return "01.05.2024"; }});
  columns.insert(columns.begin() + 20,
                 {"Kennung", [](const Answers& person) { return person.id; }});
  // The quoted cell contains the delimiter. A reader that split at every semicolon would find one
  // cell too many in each row.
  columns.push_back({"Kommentar", [](const Answers&) { return "\"gut; danke\""; }});
  std::string text;
  for (const Column& column : columns) {
    // An empty text marks the first name, which works because that name, "Zeitstempel", is not
    // empty itself. The rows below must go by the index instead, since the header is already in
    // the text by then.
    text += (text.empty() ? "" : ";") + column.name;
  }
  text += "\r\n";
  for (const Answers& person : group) {
    for (std::size_t at = 0; at < columns.size(); ++at) {
      text += (at == 0 ? "" : ";") + columns[at].cell(person);
    }
    text += "\r\n";
  }
  return text;
}

// One form's table: the id (named "Kennung", not first) and the answers named "prefix<i>", in
// the order given.
std::string Form(const std::vector<Answers>& group, bool self, const std::string& prefix) {
  std::string text = "Eingang,Kennung";
  // Items run from 36 down to 1, in the header and in the rows alike, so a reader that went by
  // position instead of by name would get the answers reversed. The two loops must keep the same
  // order.
  for (int item = 36; item >= 1; --item) {
    text += "," + prefix + std::to_string(item);
  }
  text += "\n";
  for (const Answers& person : group) {
    text += "x," + person.id;
    for (int item = 36; item >= 1; --item) {
      text +=
          "," + std::to_string((self ? person.se : person.fe)[static_cast<std::size_t>(item - 1)]);
    }
    text += "\n";
  }
  return text;
}

// Puts the norm options before the given arguments and runs the program with nothing on standard
// input and no environment settings of its own. Tests that make norms, or that check the command
// line itself, call RunTiralScore directly.
ProgramRun Score(std::vector<std::string> input) {
  std::vector<std::string> arguments{"--norms", kNormsPoint, "--decimal-point"};
  arguments.insert(arguments.end(), input.begin(), input.end());
  return RunTiralScore({arguments, "", {}});
}

class GroupTest : public TempFolderTest {};

TEST_F(GroupTest, GivesTheSameRowsPositionallyByNameAndAsTwoForms) {
  const std::vector<Answers> group = RandomGroup(60);
  // The external assessments come in another order than the self-assessments, so the rows can only
  // agree if the two forms are joined by id and not by line.
  std::vector<Answers> othersOrder = group;
  // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same group in every run
  std::mt19937 generator(3);
  std::shuffle(othersOrder.begin(), othersOrder.end(), generator);

  const ProgramRun positional = Score({"--table", folder.Write("plain.csv", Positional(group))});
  const ProgramRun named =
      Score({"--table", folder.Write("named.csv", Named(group)), "--id", "Kennung"});
  const ProgramRun forms =
      Score({"--self", folder.Write("self.csv", Form(group, true, "item")), "--other",
             folder.Write("other.csv", Form(othersOrder, false, "FE_")), "--id=Kennung"});

  // 61 rows are the header and 60 persons. This is asserted first because three runs that all
  // failed with empty output would also be equal to each other.
  ASSERT_EQ(ParseCsv(positional.out).size(), 61U) << positional.err;
  EXPECT_EQ(positional.err, "");
  EXPECT_EQ(named.out, positional.out) << named.err;
  // The statuses are compared with each other and not with 0: what matters is that the layout
  // makes no difference to the outcome.
  EXPECT_EQ(named.status, positional.status);
  EXPECT_EQ(forms.out, positional.out) << forms.err;
  EXPECT_EQ(forms.status, positional.status);
}

// The example group, as the manual shows it (docs/groups.md): the survey export (semicolons,
// captions, the id second) and the two forms give the same rows, the first the example
// profile's; the one person the external assessments have alone gets an error row.
TEST(ExampleGroup, ReadsAlikeFromTheSurveyExportAndTheTwoForms) {
  const ProgramRun survey = Score({"--table", kExamples + "/umfrage.csv", "--id", "Kennung"});
  const ProgramRun forms = Score({"--self", kExamples + "/selbst.csv", "--other",
                                  kExamples + "/fremd.csv", "--id", "Kennung"});
  const ProgramRun profile = Score({kExamples + "/profil.txt"});
  EXPECT_EQ(survey.status, 0) << survey.err;
  // The forms run ends with 1 because of T07, who is in only one of the two files. The other
  // persons are still scored, so one row more than from the survey is expected: 8 against 7,
  // headers included.
  EXPECT_EQ(forms.status, 1) << forms.err;
  const CsvTable surveyRows = ParseCsv(survey.out);
  const CsvTable formRows = ParseCsv(forms.out);
  ASSERT_EQ(surveyRows.size(), 7U);
  ASSERT_EQ(formRows.size(), 8U);
  for (std::size_t row = 0; row < surveyRows.size(); ++row) {
    EXPECT_EQ(formRows[row], surveyRows[row]);
  }
  EXPECT_EQ(formRows[7].front(), "T07");
  EXPECT_EQ(formRows[7].back(), "\"T07\" has no self-assessment");
  // Row 0 is the header, so row 1 holds the profile's result. Its first cell says where the row
  // came from and is replaced by the id T01; every other cell must agree with the survey's row.
  std::vector<std::string> exampleRow = ParseCsv(profile.out)[1];
  exampleRow.front() = "T01";
  EXPECT_EQ(surveyRows[1], exampleRow);
}

// A profile file with every SE answer `se` and every FE answer `fe`.
std::string Uniform(int se, int fe) {
  std::string text;
  for (int line = 0; line < 72; ++line) {
    text += std::to_string(line < 36 ? se : fe) + "\r\n";
  }
  return text;
}

// Worked out by hand: SE sums are the scale's item count times 1, 2 and 3 (mean twice the
// count, deviation the count); FE sums 4, 4 and 3 times the count (mean 11/3 of it,
// deviation the count / √3).
const std::vector<std::string> kHandNorms{"20",
                                          "10",
                                          "20",
                                          "10",
                                          "20",
                                          "10",
                                          "16",
                                          "8",
                                          "22",
                                          "11",
                                          "16",
                                          "8",
                                          "36.666666666666664",
                                          "5.773502691896257",
                                          "36.666666666666664",
                                          "5.773502691896257",
                                          "36.666666666666664",
                                          "5.773502691896257",
                                          "29.333333333333332",
                                          "4.618802153517006",
                                          "40.333333333333336",
                                          "6.3508529610858835",
                                          "29.333333333333332",
                                          "4.618802153517006"};

std::string NormFileText(char decimal) {
  std::string text;
  // Each line is taken as a copy, because the decimal symbol is exchanged in place and kHandNorms
  // must stay as it is. The result has 24 lines, mean and deviation in turn, first the six SE
  // scales and then the six FE scales.
  for (std::string line : kHandNorms) {
    std::replace(line.begin(), line.end(), '.', decimal);
    text += line + "\r\n";
  }
  return text;
}

// Three profiles whose norms can be worked out by hand. For a scale of 10 items the SE sums are
// 10, 20 and 30: the mean is 20, the squared distances add up to 200, and divided by n - 1 = 2
// they give a deviation of 10. Dividing by n would give about 8.16.
class MakeNormsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    folder.Write("a.txt", Uniform(1, 4));
    folder.Write("b.txt", Uniform(2, 4));
    folder.Write("c.txt", Uniform(3, 3));
  }

  std::vector<std::string> Profiles() const {
    return {folder.PathOf("a.txt"), folder.PathOf("b.txt"), folder.PathOf("c.txt")};
  }
};

TEST_F(MakeNormsTest, WritesTheGroupsMeansAndDeviations) {
  // --decimal-point fixes the symbol in the written file, so the comparison with NormFileText('.')
  // holds under any regional settings.
  std::vector<std::string> arguments{"--make-norms", folder.PathOf("norms.txt"), "--decimal-point"};
  const std::vector<std::string> profiles = Profiles();
  arguments.insert(arguments.end(), profiles.begin(), profiles.end());
  const ProgramRun run = RunTiralScore({arguments, "", {}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  // Written, and said to be uncertain: far fewer than 50 profiles.
  EXPECT_EQ(run.err, "tiral-score: " + folder.PathOf("norms.txt") +
                         ": norms from 3 profiles\ntiral-score: " + folder.PathOf("norms.txt") +
                         ": warning: norms from 3 profiles, fewer than 50, are uncertain\n");
  // Comparing bytes also checks the line ends and the number of digits, which a comparison of
  // parsed numbers would miss.
  EXPECT_EQ(ReadBytes(folder.PathOf("norms.txt")), NormFileText('.'));
}

// The norm file must read back through "Normtabelle lesen" as the very doubles, also with a
// decimal comma taken from German regional settings.
TEST_F(MakeNormsTest, ReadsBackThroughTheWindowsNormReader) {
  // No decimal option is given in these runs, so the symbol has to come from LC_ALL. The German
  // pass must stay last: norms.txt then holds decimal commas, which the scoring run after the loop
  // reads with --decimal-comma.
  for (const auto& [environment, symbols] :
       {std::pair{std::string("C.UTF-8"), LocaleSymbols{'.', ','}},
        std::pair{std::string("de_DE.UTF-8"), LocaleSymbols{',', '.'}}}) {
    // The "-" makes the program take the profile paths from standard input, one per line, instead
    // of from the command line.
    std::vector<std::string> arguments{"--make-norms", folder.PathOf("norms.txt"), "-"};
    std::string list;
    for (const std::string& path : Profiles()) {
      list += path + "\n";
    }
    const ProgramRun run = RunTiralScore({arguments, list, {{"LC_ALL", environment}}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder.PathOf("norms.txt")), NormFileText(symbols.decimal));

    // From here the reader runs inside the test process and works on global tables. The symbols
    // have to be set before ReadNormPairs, which is given only the path, and the reset at the end
    // of the pass keeps these norms out of the next pass and of later tests.
    ResetGlobals();
    NUMBERSYMBOLS = symbols;
    ReadNormPairs(folder.PathOf("norms.txt"));
    // Pairs 1 to 6 are the SE rows and 7 to 12 the FE rows, both tables counted from 1. Pair 8,
    // for example, is FENORM[2] and is compared with kHandNorms[14] and kHandNorms[15].
    for (int pair = 1; pair <= 12; ++pair) {
      const NormRow& row = (pair <= 6 ? SENORM : FENORM)[pair <= 6 ? pair : pair - 6];
      for (const auto& [column, text] :
           {std::pair{kMeanColumn, kHandNorms[static_cast<std::size_t>(2 * pair - 2)]},
            std::pair{kDeviationColumn, kHandNorms[static_cast<std::size_t>(2 * pair - 1)]}}) {
        double expected = 0.0;
        // from_chars expects a decimal point whatever the locale and gives the nearest double. The
        // comparison below can therefore be exact: one lost digit in the norm file would show.
        std::from_chars(std::to_address(text.begin()), std::to_address(text.end()), expected);
        EXPECT_EQ(row[column], expected) << environment << ", pair " << pair;
      }
    }
    ResetGlobals();
  }
  // And the program scores with it (a profile with a spread of scale means, so r_means has a
  // value).
  const ProgramRun scored = RunTiralScore(
      {{"--norms", folder.PathOf("norms.txt"), "--decimal-comma", kExamples + "/profil.txt"},
       "",
       {}});
  EXPECT_EQ(scored.status, 0) << scored.err;
}

// Six inputs, of which two cannot be used: one has an invalid answer, the other does not exist.
// The messages come in the order of the arguments, the norms are made from the remaining four, and
// the status is 1 although the file is written.
TEST_F(MakeNormsTest, NamesEveryProfileLeftOut) {
  std::vector<std::string> arguments{"--make-norms", folder.PathOf("norms.txt"), "--decimal-point",
                                     kFixtures + "/answer_7_on_line_5.txt"};
  const std::vector<std::string> profiles = Profiles();
  arguments.insert(arguments.end(), profiles.begin(), profiles.end());
  arguments.push_back(folder.PathOf("missing.txt"));
  // An undefined correlation does not matter to norms: that profile is used.
  arguments.push_back(kFixtures + "/equal_se_sums.txt");
  const ProgramRun run = RunTiralScore({arguments, "", {}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tiral-score: left out " + kFixtures +
                         "/answer_7_on_line_5.txt: \"7\" is not an answer value (1..4)\n"
                         "tiral-score: left out " +
                         folder.PathOf("missing.txt") +
                         ": File not found\n"
                         "tiral-score: " +
                         folder.PathOf("norms.txt") + ": norms from 4 profiles (2 left out)\n" +
                         "tiral-score: " + folder.PathOf("norms.txt") +
                         ": warning: norms from 4 profiles, fewer than 50, are uncertain\n");
  EXPECT_TRUE(fs::exists(folder.PathOf("norms.txt")));
}

// One usable profile is too few, since a deviation that divides by n - 1 has no value for n = 1.
TEST_F(MakeNormsTest, NeedsTwoProfilesAndWritesNothingWithFewer) {
  // The norm file exists beforehand, so the test can tell "left alone" from "emptied" or
  // "deleted". The list of folder entries at the end also shows that no temporary file stays
  // behind.
  const std::string norms = folder.Write("norms.txt", "earlier\n");
  const ProgramRun run = RunTiralScore(
      {{"--make-norms", norms, folder.PathOf("a.txt"), folder.PathOf("missing.txt")}, "", {}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tiral-score: left out " + folder.PathOf("missing.txt") +
                         ": File not found\n"
                         "tiral-score: " +
                         norms +
                         ": not written: norms need at least two profiles, and 1 could be used "
                         "(1 left out)\n");
  EXPECT_EQ(ReadBytes(norms), "earlier\n");
  EXPECT_EQ(FolderEntries(folder.Path()),
            (std::set<std::string>{"a.txt", "b.txt", "c.txt", "norms.txt"}));
}

// The empty prefix gives the self-assessments bare numbers as column names, "36" to "1", while the
// other form has "FE36" to "FE1". Both runs write with --decimal-point and use the same five
// persons, so the two norm files must agree byte for byte.
TEST_F(MakeNormsTest, TakesTheTwoFormsAndATable) {
  const std::vector<Answers> group = RandomGroup(5);
  const ProgramRun forms =
      RunTiralScore({{"--make-norms", folder.PathOf("forms.txt"), "--decimal-point", "--id",
                      "Kennung", "--self", folder.Write("self.csv", Form(group, true, "")),
                      "--other", folder.Write("other.csv", Form(group, false, "FE"))},
                     "",
                     {}});
  EXPECT_EQ(forms.status, 0) << forms.err;
  const ProgramRun table =
      RunTiralScore({{"--make-norms", folder.PathOf("table.txt"), "--decimal-point", "--table",
                      folder.Write("plain.csv", Positional(group))},
                     "",
                     {}});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(ReadBytes(folder.PathOf("forms.txt")), ReadBytes(folder.PathOf("table.txt")));
}

// The hand-worked group: a, b and c as above, the example profile, one with six equal SE sums
// (no correlation) and one that cannot be read. Sums, bands (from the example norms), medians
// and the rest worked out by hand; the deviations from exact fractions. r_means has the example
// profile's 0.623337778587100150 and the equal sums' -0.274563472199241509 (a, b and c have six
// equal scale means each), each within a unit of the last place.
const std::string kHandSummary =
    "figure,n,mean,sd,median,min,max,band_1,band_2,band_3,band_4,band_5\n"
    "se_sum_1,5,22.8,8.78635305459552,22,10,32,1,2,0,2,0\n"
    "se_sum_2,5,21.4,7.402702209328699,22,10,30,1,2,1,1,0\n"
    "se_sum_3,5,23.6,9.939818911831342,22,10,36,2,1,0,1,1\n"
    "se_sum_4,5,16.6,6.542170893518451,16,8,24,1,1,1,1,1\n"
    "se_sum_5,5,24.4,9.44986772394196,22,11,34,1,2,0,2,0\n"
    "se_sum_6,5,18.4,6.542170893518451,22,8,24,2,0,2,1,0\n"
    "fe_sum_1,5,32.4,7.127411872482185,30,26,40,0,0,2,1,2\n"
    "fe_sum_2,5,28.4,12.033287165193059,30,16,40,2,0,0,0,3\n"
    "fe_sum_3,5,35.6,4.33589667773576,34,30,40,0,0,0,1,4\n"
    "fe_sum_4,5,24.8,7.014271166700072,24,18,32,0,0,0,2,3\n"
    "fe_sum_5,5,34.6,9.044335243676011,33,26,44,0,0,2,1,2\n"
    "fe_sum_6,5,24,8,24,16,32,0,2,0,0,3\n"
    "r,4,0.9515043950234056,0.09699120995318894,1,0.8060175800936221,1,,,,,\n"
    "r_means,2,0.17438715319392936,0.6349120632669051,0.17438715319392936,-0.27456347219924154,"
    "0.6233377785871003,,,,,\n"
    "agreement_percent,5,31.8,40.89254210733297,28,0,100,,,,,\n";

// In the expected figures n differs from row to row: five profiles are scored, r has a value for
// four of them and r_means for two. For a, b and c the FE sums are a fixed multiple of the SE
// sums, so r is 1 three times, and (1 + 1 + 1 + 0.806) / 4 gives the mean of about 0.9515. With
// only two values the median of r_means is also its mean.
class SummaryTest : public MakeNormsTest {
 protected:
  // Six paths, of which five can be scored. missing.txt stands between the others on purpose of
  // the count: it gets a row in the table but must not enter any figure of the summary.
  std::vector<std::string> Group() const {
    std::vector<std::string> paths = Profiles();
    paths.push_back(kExamples + "/profil.txt");
    paths.push_back(folder.PathOf("missing.txt"));
    paths.push_back(kFixtures + "/equal_se_sums.txt");
    return paths;
  }
};

TEST_F(SummaryTest, DescribesTheScoredGroup) {
  std::vector<std::string> arguments{"--summary", folder.PathOf("summary.csv")};
  const std::vector<std::string> group = Group();
  arguments.insert(arguments.end(), group.begin(), group.end());
  const ProgramRun run = Score(arguments);
  // Status 1 comes from missing.txt alone. The table has 7 rows, the header and one for each path,
  // while the sums in the summary have n = 5.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ParseCsv(run.out).size(), 7U);
  EXPECT_EQ(ReadBytes(folder.PathOf("summary.csv")), kHandSummary);
}

TEST_F(SummaryTest, TakesTheTablesDelimiterAndDecimalSymbol) {
  // Only the delimiter is chosen here, and the numbers change to decimal commas with it, although
  // Score passes --decimal-point.
  std::vector<std::string> arguments{"--summary", folder.PathOf("summary.csv"), "--delimiter", ";",
                                     "-o",        folder.PathOf("table.csv")};
  const std::vector<std::string> group = Group();
  arguments.insert(arguments.end(), group.begin(), group.end());
  const ProgramRun run = Score(arguments);
  EXPECT_EQ(run.status, 1);
  std::string expected = kHandSummary;
  // The commas have to move away before the points turn into commas, or delimiters and decimal
  // symbols could no longer be told apart. "5,22.8,8.78635305459552" becomes
  // "5;22,8;8,78635305459552".
  std::replace(expected.begin(), expected.end(), ',', '!');
  std::replace(expected.begin(), expected.end(), '.', ',');
  std::replace(expected.begin(), expected.end(), '!', ';');
  EXPECT_EQ(ReadBytes(folder.PathOf("summary.csv")), expected);
  // The example profile's r appears twice in its row: in full with the decimal comma, and rounded
  // to 0.81, where the point stays.
  EXPECT_NE(ReadBytes(folder.PathOf("table.csv")).find(";0,8060175800936221;0.81;"),
            std::string::npos);
}

TEST_F(SummaryTest, IsWrittenOnlyWithACompleteTable) {
  // With earlier content in place, a summary written before the table's failure was noticed would
  // be seen. The second run aims at a missing folder for the summary instead, and table.csv must
  // then not appear among the folder's entries.
  const std::string summary = folder.Write("summary.csv", "earlier\n");
  // The table cannot be written: nothing is.
  const ProgramRun noTable =
      Score({"--summary", summary, "-o", folder.PathOf("no/table.csv"), folder.PathOf("a.txt")});
  EXPECT_EQ(noTable.status, 2);
  EXPECT_EQ(noTable.err, "tiral-score: -o " + folder.PathOf("no/table.csv") + ": the folder " +
                             folder.PathOf("no") + " does not exist\n");
  EXPECT_EQ(ReadBytes(summary), "earlier\n");
  // The summary cannot be written: neither is the table.
  const ProgramRun noSummary = Score({"--summary", folder.PathOf("no/summary.csv"), "-o",
                                      folder.PathOf("table.csv"), folder.PathOf("a.txt")});
  EXPECT_EQ(noSummary.status, 2);
  EXPECT_EQ(noSummary.err, "tiral-score: --summary " + folder.PathOf("no/summary.csv") +
                               ": the folder " + folder.PathOf("no") + " does not exist\n");
  EXPECT_EQ(FolderEntries(folder.Path()),
            (std::set<std::string>{"a.txt", "b.txt", "c.txt", "summary.csv"}));
}

// The only profile has an invalid answer, so every figure is taken over an empty group. Mean,
// deviation, median, minimum and maximum are then empty cells, not 0, which could be taken for a
// result.
TEST_F(SummaryTest, OfAGroupWithoutScoredProfilesHasOnlyCounts) {
  const ProgramRun run =
      Score({"--summary", folder.PathOf("summary.csv"), kFixtures + "/answer_7_on_line_5.txt"});
  EXPECT_EQ(run.status, 1);
  const CsvTable summary = ParseCsv(ReadBytes(folder.PathOf("summary.csv")));
  // The header, twelve sums, r, r_means and agreement_percent make 16 rows. The sums count 0 in
  // each band, while r and r_means have no bands and leave those cells empty; every row keeps its
  // 12 cells.
  ASSERT_EQ(summary.size(), 16U);
  EXPECT_EQ(summary[1], (std::vector<std::string>{"se_sum_1", "0", "", "", "", "", "", "0", "0",
                                                  "0", "0", "0"}));
  EXPECT_EQ(summary[13],
            (std::vector<std::string>{"r", "0", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(summary[14],
            (std::vector<std::string>{"r_means", "0", "", "", "", "", "", "", "", "", "", ""}));
}

// One command line and the exact message it must give. "{folder}" stands for the test's temporary
// folder, whose path is not known when the cases are listed. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct UsageCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string err;
};

// GoogleTest finds this function through the namespace of UsageCase, so it has to stay in the same
// one. Without it a failure would show the case as raw bytes.
void PrintTo(const UsageCase& usage, std::ostream* out) {
  *out << usage.name;
}

class GroupUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(GroupUsageTest, StopsBeforeWritingAnything) {
  const TempFolder folder;
  std::vector<std::string> arguments;
  for (std::string argument : GetParam().arguments) {
    // Only the first "{folder}" in an argument is replaced, so a case may use it once per
    // argument. The 8 here and below is the length of the placeholder.
    if (const auto at = argument.find("{folder}"); at != std::string::npos) {
      argument.replace(at, 8, folder.Path());
    }
    arguments.push_back(argument);
  }
  const ProgramRun run = RunTiralScore({arguments, "", {}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  std::string err = GetParam().err;
  // A message can name the folder more than once, as in MakeNormsIntoAMissingFolder, so this
  // replacement repeats until none is left.
  for (auto at = err.find("{folder}"); at != std::string::npos; at = err.find("{folder}")) {
    err.replace(at, 8, folder.Path());
  }
  EXPECT_EQ(run.err, err);
  // The cases with output paths in the folder would leave a file here if the program opened its
  // output before it had checked the command line and the table's header.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// The cases cover options that exclude or need each other, outputs that would overwrite another
// file of the same run, and a header that names only some answers. "/./" in
// PerspectivesOverTheRaters spells one file in two ways, so comparing the paths as text would not
// be enough. The expected messages say nothing of p.txt, because the run stops before profiles are
// read.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GroupUsageTest,
    testing::Values(
        UsageCase{"MakeNormsWithATable",
                  {"--make-norms", "{folder}/n.txt", "-o", "{folder}/t.csv", "p.txt"},
                  "tiral-score: -o does not go with --make-norms, which writes only the norm "
                  "file\n" +
                      kTryHelp},
        // Before any profile is read: none is said to be left out.
        UsageCase{"MakeNormsIntoAMissingFolder",
                  {"--make-norms", "{folder}/no/n.txt", "{folder}/missing.txt"},
                  "tiral-score: --make-norms {folder}/no/n.txt: the folder {folder}/no does not "
                  "exist\n"},
        UsageCase{
            "SelfWithoutOther",
            {"--norms", kNormsPoint, "--self", "s.csv", "-o", "{folder}/t.csv"},
            "tiral-score: --self FILE needs --other FILE (the external assessments)\n" + kTryHelp},
        UsageCase{"MakeNormsWithItemAnalysis",
                  {"--make-norms", "{folder}/n.txt", "--item-analysis", "{folder}/i.csv", "p.txt"},
                  "tiral-score: --item-analysis does not go with --make-norms, which writes only "
                  "the norm file\n" +
                      kTryHelp},
        // The raters' table would be lost under the perspectives' table.
        UsageCase{
            "PerspectivesOverTheRaters",
            {"--norms", kNormsPoint, "--self", kExamples + "/selbst.csv", "--other",
             kExamples + "/./fremd-mehrere.csv", "--id", "Kennung", "--raters", "--perspective",
             "Perspektive", "--perspectives", kExamples + "/fremd-mehrere.csv"},
            "tiral-score: --perspectives names the same file as --other: " + kExamples +
                "/./fremd-mehrere.csv\n"},
        UsageCase{
            "ItemAnalysisOverTheSummary",
            {"--norms", kNormsPoint, "--summary", "{folder}/s.csv", "--item-analysis",
             "{folder}/s.csv", "p.txt"},
            "tiral-score: --item-analysis names the same file as --summary: {folder}/s.csv\n"},
        UsageCase{"SummaryOverTheTable",
                  {"--norms", kNormsPoint, "--summary", "t.csv", "-o", "t.csv", "p.txt"},
                  "tiral-score: --summary names the same file as -o: t.csv\n"},
        UsageCase{
            "IdWithProfileFiles",
            {"--norms", kNormsPoint, "--id", "Nr", "p.txt"},
            "tiral-score: --id names a column of --table or of --self and --other\n" + kTryHelp},
        UsageCase{"HeaderNamingSomeAnswers",
                  {"--norms", kNormsPoint, "--table", kFixtures + "/partial_header.csv", "-o",
                   "{folder}/t.csv", "--summary", "{folder}/s.csv"},
                  "tiral-score: " + kFixtures +
                      "/partial_header.csv: line 1: answer columns missing from the header row: "
                      "FE31-FE36; answer columns named more than once: SE3 (columns 4 and 68)\n"},
        UsageCase{"MakeNormsFromAPartialHeader",
                  {"--make-norms", "{folder}/n.txt", "--table", kFixtures + "/partial_header.csv"},
                  "tiral-score: " + kFixtures +
                      "/partial_header.csv: line 1: answer columns missing from the header row: "
                      "FE31-FE36; answer columns named more than once: SE3 (columns 4 and 68)\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

}  // namespace
