#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score_program.h"
#include "support/temp_folder.h"

// tiral-score on the same six persons as survey tools export them: answer columns named as the
// tool names them, answers as codes, captions or another questionnaire's wording. Each export
// gives the plain table's rows byte for byte (the ids are the same, and the source column holds
// the id).
namespace {

const std::string kFixtures = TIRAL_SCORE_FIXTURES;
const std::string kNorms = std::string(TIRAL_EXAMPLES_DIR) + "/normen-dezimalpunkt.txt";

ProgramRun Score(const std::vector<std::string>& input) {
  std::vector<std::string> arguments{"--norms", kNorms, "--decimal-point"};
  arguments.insert(arguments.end(), input.begin(), input.end());
  return RunTiralScore({arguments, "", {}});
}

struct LayoutCase {
  std::string name;
  std::vector<std::string> arguments;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
  *out << layout.name;
}

class AnswerLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(AnswerLayoutTest, ScoresAsThePlainTable) {
  const ProgramRun plain = Score({"--table", kFixtures + "/layouts_plain.csv"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(ParseCsv(plain.out).size(), 7U);
  const ProgramRun run = Score(GetParam().arguments);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, plain.out);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, AnswerLayoutTest,
    testing::Values(
        // Semicolons, the case number first, the tool's own columns around the answers.
        LayoutCase{"SoSci",
                   {"--table", kFixtures + "/layouts_sosci.csv", "--se-columns", "SE01_{n:02}",
                    "--fe-columns", "fe01_{n:02}"}},
        // Every field quoted, FE before SE, the answers as their captions.
        LayoutCase{"LimeSurvey",
                   {"--table", kFixtures + "/layouts_limesurvey.csv", "--se-columns",
                    "SE[SQ{n:03}]", "--fe-columns", " FE[SQ{n:03}] "}},
        // Tabs, captions after their codes and without them, in lower and upper case, with
        // doubled blanks.
        LayoutCase{"CodedCaptions", {"--table", kFixtures + "/layouts_coded_captions.csv"}},
        LayoutCase{"OtherWording",
                   {"--table", kFixtures + "/layouts_other_wording.csv", "--id", "Kennung",
                    "--answer-labels", kFixtures + "/layouts_labels.txt"}},
        // Two forms with one pattern, the items in reverse order, the others in their own order.
        LayoutCase{"TwoForms",
                   {"--self", kFixtures + "/layouts_self_form.csv", "--other",
                    kFixtures + "/layouts_other_form.csv", "--columns", "A{n}", "--id", "id"}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

struct RefusedCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string err;  // {fixtures} and {folder} stand for their paths
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
  *out << refused.name;
}

std::string Replaced(std::string text, const std::string& name, const std::string& path) {
  for (auto at = text.find(name); at != std::string::npos; at = text.find(name)) {
    text.replace(at, name.size(), path);
  }
  return text;
}

class RefusedLayoutTest : public testing::TestWithParam<RefusedCase> {};

// Before a row is scored: exit 2, nothing on standard output.
TEST_P(RefusedLayoutTest, SaysWhatToChange) {
  const TempFolder folder;
  folder.Write("labels.txt", "Stimme voll zu=4\r\nStimme eher zu=3\r\n\r\nStimme nicht zu=5\r\n");
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) {
    arguments.push_back(
        Replaced(Replaced(argument, "{fixtures}", kFixtures), "{folder}", folder.Path()));
  }
  const ProgramRun run = Score(arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            Replaced(Replaced(GetParam().err, "{fixtures}", kFixtures), "{folder}", folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Exports, RefusedLayoutTest,
    testing::Values(
        RefusedCase{"ToolsNamesWithoutPatterns",
                    {"--table", "{fixtures}/layouts_sosci.csv"},
                    "tiral-score: {fixtures}/layouts_sosci.csv: line 1: the header row names no "
                    "answer columns (SE1..SE36 and FE1..FE36, also written se_01, FE.36 or SE "
                    "7) and has no 73 columns (an id and 72 answers) separated by comma, "
                    "semicolon or tab; name other answer columns with --se-columns and "
                    "--fe-columns (e.g. --se-columns \"SE01_{n:02}\")\n"},
        // SE01_10 .. SE01_36 fit "SE01_{n}" too; the first nine are written with a zero.
        RefusedCase{"PatternFittingSome",
                    {"--table", "{fixtures}/layouts_sosci.csv", "--se-columns", "SE01_{n}",
                     "--fe-columns", "FE01_{n:02}"},
                    "tiral-score: {fixtures}/layouts_sosci.csv: line 1: answer columns missing "
                    "from the header row: SE01_1-SE01_9\n"},
        RefusedCase{"PatternFittingNone",
                    {"--table", "{fixtures}/layouts_sosci.csv", "--se-columns", "SE01_{n:02}",
                     "--fe-columns", "SE02_{n:02}"},
                    "tiral-score: {fixtures}/layouts_sosci.csv: line 1: no column of the header "
                    "row fits --fe-columns \"SE02_{n:02}\" (SE02_01 .. SE02_36)\n"},
        RefusedCase{"OneFormsPatternFittingNone",
                    {"--self", "{fixtures}/layouts_self_form.csv", "--other",
                     "{fixtures}/layouts_other_form.csv", "--columns", "B{n}", "--id", "id"},
                    "tiral-score: {fixtures}/layouts_self_form.csv: line 1: no column of the "
                    "header row fits --columns \"B{n}\" (B1 .. B36)\n"},
        // The labels file's own line, not the table's.
        RefusedCase{"BadLabelsLine",
                    {"--table", "{fixtures}/layouts_other_wording.csv", "--id", "Kennung",
                     "--answer-labels", "{folder}/labels.txt"},
                    "tiral-score: {folder}/labels.txt: line 4: the value of \"Stimme nicht zu\" "
                    "is \"5\", not 1..4\n"},
        RefusedCase{"MissingLabelsFile",
                    {"--self", "{fixtures}/layouts_self_form.csv", "--other",
                     "{fixtures}/layouts_other_form.csv", "--columns", "A{n}", "--id", "id",
                     "--answer-labels", "{folder}/missing.txt"},
                    "tiral-score: {folder}/missing.txt: File not found\n"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Without the labels file the other wording is no answer, and the message says what is.
TEST(AnswerLayout, SaysWhichAnswersAreAcceptedForAnotherWording) {
  const ProgramRun run =
      Score({"--table", kFixtures + "/layouts_other_wording.csv", "--id", "Kennung"});
  EXPECT_EQ(run.status, 1);
  const CsvTable rows = ParseCsv(run.out);
  ASSERT_EQ(rows.size(), 7U);
  EXPECT_EQ(rows[1].front(), "101");
  EXPECT_EQ(rows[1].back(),
            "line 2, SE1 (\"SE01\"): \"3 - stimme eher zu\" is not an answer; accepted: 1..4, "
            "\"Trifft voll zu\", \"Trifft zu\", \"Trifft teilweise zu\", \"Trifft nicht zu\"");
}

}  // namespace
