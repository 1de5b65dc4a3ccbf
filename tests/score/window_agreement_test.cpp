#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/norm_file.h"
#include "files/norm_file_commands.h"
#include "files/profile_file.h"
#include "files/profile_file_commands.h"
#include "model/globals.h"
#include "model/profile.h"
#include "model/tiral_error.h"
#include "score_program.h"
#include "support/recording_window.h"
#include "support/temp_folder.h"

// Every figure tiral-score writes is the figure the window shows for the same files: the
// example files, and many random profiles with both example norm files. r_means, which the window
// does not show, is left out here; its reference test works it out.
namespace {

const std::string kExamples = TIRAL_EXAMPLES_DIR;
const std::string kFixtures = TIRAL_SCORE_FIXTURES;
constexpr std::size_t kColumns = 32;
constexpr std::size_t kR = 25;
constexpr std::size_t kMeansR = 27;

// The option goes to the program and the symbols go to the window side, so both must describe the
// number format used in the norm file.
struct NormCase {
  std::string name;
  std::string file;
  std::string option;
  LocaleSymbols symbols;
};

void PrintTo(const NormCase& norms, std::ostream* out) {
  *out << norms.name;
}

// What the window shows after "Profil öffnen" and "Profil berechnen", in the table's columns.
// Sums are not shown; they are the computation's own tables SEPINT and FEPINT. The column r is
// left empty here and compared as a number with CORR.
struct WindowFigures {
  std::vector<std::string> row;
  // Empty when the computation stopped with an error; the r cell of the program must then be empty
  // too.
  std::optional<double> correlation;
};

WindowFigures ShownByTheWindow(const std::string& path, const NormCase& norms) {
  // Globals survive from the previous profile, so the reset comes first; the symbols follow it and
  // must be in place before the norm file is read.
  ResetGlobals();
  NUMBERSYMBOLS = norms.symbols;
  RecordingWindow window;
  LoadNormFile(kExamples + "/" + norms.file, window);
  LoadProfileFile(path, window);
  std::string error;
  try {
    // Only the computation may fail here. An error while loading leaves this function and fails
    // the test, whereas after a failed computation the sums, bands and item table are still read
    // and compared.
    TabSheetProfilEnter(window);
  } catch (const TiralError& failure) {
    error = failure.what();
  }
  WindowFigures shown;
  std::vector<std::string>& row = shown.row;
  row.push_back(path);
  for (const auto& [sums, grid] :
       {std::pair{&SEPINT, Grid::StringGridPSE}, std::pair{&FEPINT, Grid::StringGridPFE}}) {
    for (int scale = 1; scale <= 6; ++scale) {
      row.push_back(std::to_string((*sums)[scale]));
    }
    for (int scale = 1; scale <= 6; ++scale) {
      // The marked columns in ascending order: an X in columns 2 and 3 gives "23", and no X gives
      // an empty cell.
      std::string band;
      for (int column = 1; column <= 5; ++column) {
        if (window.Cell(grid, column, scale) == "X") {
          band += std::to_string(column);
        }
      }
      row.push_back(band);
    }
  }
  int differing = 0;
  for (int item = 1; item <= 36; ++item) {
    differing +=
        window.Cell(Grid::StringGridPSEFE, 2, item) != window.Cell(Grid::StringGridPSEFE, 3, item)
            ? 1
            : 0;
  }
  row.emplace_back();  // r
  if (error.empty()) {
    shown.correlation = CORR;
    row.push_back(window.Field(ResultField::Korrelation));
    row.push_back(window.Field(ResultField::UebereinstimmungSEFE));
  } else {
    // The window stops before the agreement; its share of equal items is in the item table.
    row.emplace_back();
    // Dividing by 36.0 avoids integer division, which would give 0 for any difference: 6 differing
    // items give 30 / 36.0 * 100 = 83.3, written as 83.
    row.push_back(std::to_string(std::lround((36 - differing) / 36.0 * 100.0)));
  }
  row.push_back(std::to_string(differing));
  row.push_back(error);
  return shown;
}

void ExpectSameAsWindow(std::vector<std::string> scored, const std::string& path,
                        const NormCase& norms) {
  const WindowFigures shown = ShownByTheWindow(path, norms);
  ASSERT_EQ(scored.size(), kColumns);
  const auto meansR = scored.begin() + static_cast<std::ptrdiff_t>(kMeansR);
  scored.erase(meansR, meansR + 2);
  if (shown.correlation) {
    std::size_t used = 0;
    const double r = std::stod(scored[kR], &used);
    EXPECT_EQ(used, scored[kR].size()) << scored[kR];
    EXPECT_EQ(r, *shown.correlation) << path << ": r must read back as the window's correlation";
    scored[kR].clear();
  }
  EXPECT_EQ(scored, shown.row) << path;
}

// Random answers, so that sums, bands and correlations spread widely; every tenth profile has
// the same answers on both sheets.
void WriteRandomProfiles(const TempFolder& folder, int count) {
  // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same profiles in every run
  std::mt19937 random(20240611);
  // The standard fixes the numbers mt19937 yields but not how a distribution maps them, so the
  // answers can differ between standard libraries; no test should expect particular values.
  std::uniform_int_distribution<int> answer(1, 4);
  for (int profile = 0; profile < count; ++profile) {
    std::string text;
    std::vector<int> se(36);
    for (int& value : se) {
      value = answer(random);
      text += std::to_string(value) + "\r\n";
    }
    for (int item = 0; item < 36; ++item) {
      const int value = profile % 10 == 0 ? se[static_cast<std::size_t>(item)] : answer(random);
      text += std::to_string(value) + "\r\n";
    }
    const std::string number = std::to_string(profile);
    // Padding to four digits (7 becomes p0007.txt) makes name order the same as number order. It
    // holds for numbers up to 9999; a longer one would make the padding length wrap around.
    folder.Write("p" + std::string(4 - number.size(), '0') + number + ".txt", text);
  }
}

class WindowAgreementTest : public testing::TestWithParam<NormCase> {};

TEST_P(WindowAgreementTest, ExampleFiles) {
  const NormCase& norms = GetParam();
  const std::string profile = kExamples + "/profil.txt";
  const std::string undefined = kFixtures + "/equal_se_sums.txt";
  const ProgramRun run = RunTiralScore(
      {{"--norms", kExamples + "/" + norms.file, norms.option, profile, undefined}, "", {}});
  // Status 1 is expected because the second profile has no defined correlation; the table must
  // still hold a header and a row for both files.
  ASSERT_EQ(run.status, 1) << run.err;
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), 3U);
  ExpectSameAsWindow(table[1], profile, norms);
  ExpectSameAsWindow(table[2], undefined, norms);
  // A fixed value beside the comparison: the same text is expected with either norm file, so a
  // mistake shared by both sides would show here.
  EXPECT_EQ(table[1][26], "0.81");
}

TEST_P(WindowAgreementTest, RandomProfiles) {
  const NormCase& norms = GetParam();
  const TempFolder folder;
  constexpr int kProfiles = 300;
  WriteRandomProfiles(folder, kProfiles);
  const ProgramRun run = RunTiralScore(
      {{"--norms", kExamples + "/" + norms.file, norms.option, folder.Path()}, "", {}});
  ASSERT_LE(run.status, 1) << run.err;
  const CsvTable table = ParseCsv(run.out);
  ASSERT_EQ(table.size(), kProfiles + 1U);
  std::set<std::string> correlationTexts;
  for (std::size_t row = 1; row < table.size(); ++row) {
    // The path comes from the row itself, so this test does not depend on the order in which the
    // program visits the folder.
    ExpectSameAsWindow(table[row], table[row][0], norms);
    correlationTexts.insert(table[row][26]);
  }
  // Guards against a comparison that passes because nearly all profiles give the same or no
  // correlation.
  EXPECT_GT(correlationTexts.size(), 50U);
}

// A survey export gives the same figures as the same answers in profile files.
TEST_P(WindowAgreementTest, TableRowsMatchProfileFiles) {
  const NormCase& norms = GetParam();
  const TempFolder folder;
  constexpr int kProfiles = 50;
  WriteRandomProfiles(folder, kProfiles);
  std::string csv = "id";
  for (int column = 1; column <= 72; ++column) {
    csv += ";q" + std::to_string(column);
  }
  csv += "\r\n";
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    // The path serves as the id, since the first cell of the expected row is the path of the
    // profile.
    csv += path;
    const std::string bytes = ReadBytes(path);
    // Each answer takes three bytes, a digit and "\r\n", so the digits are at offsets 0, 3, 6 up
    // to 213 for 72 answers.
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
      csv += ";" + bytes.substr(at, 1);
    }
    csv += "\r\n";
  }
  // Written after the folder was listed, so the table is not taken for a profile.
  const std::string table = folder.Write("table.csv", csv);
  const ProgramRun run = RunTiralScore(
      {{"--norms", kExamples + "/" + norms.file, norms.option, "--table", table}, "", {}});
  ASSERT_LE(run.status, 1) << run.err;
  const CsvTable rows = ParseCsv(run.out);
  ASSERT_EQ(rows.size(), kProfiles + 1U);
  for (std::size_t row = 1; row < rows.size(); ++row) {
    ExpectSameAsWindow(rows[row], paths[row - 1], norms);
  }
}

INSTANTIATE_TEST_SUITE_P(
    NormFiles, WindowAgreementTest,
    testing::Values(
        NormCase{"DecimalComma", "normen-dezimalkomma.txt", "--decimal-comma", {',', '.'}},
        NormCase{"DecimalPoint", "normen-dezimalpunkt.txt", "--decimal-point", {'.', ','}}),
    [](const testing::TestParamInfo<NormCase>& info) { return info.param.name; });

}  // namespace
