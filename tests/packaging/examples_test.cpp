/*
 * Loads the example files with the program's own load functions and checks what arrives in the
 * window and in the norm globals. The parameterised tests run once per norm file: LoadAllExamples
 * sets the number symbols, loads the four files into one window, and the test then reads grid
 * cells and result fields back. Two further tests compare the norms of both files with each other
 * and check the raw bytes of the profile.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "files/label_file_commands.h"
#include "files/label_files.h"
#include "files/norm_file.h"
#include "files/norm_file_commands.h"
#include "files/profile_file.h"
#include "files/profile_file_commands.h"
#include "model/globals.h"
#include "model/profile.h"
#include "support/fresh_state.h"

// The example files a new user loads first, read by the program's own readers: they must load
// without error and give a profile worth looking at.
namespace {

const std::string kExamples = TIRAL_EXAMPLES_DIR;

struct NormFileCase {
  std::string name;
  std::string file;
  LocaleSymbols symbols;
  // Text expected in column 6, row 1 of StringGridNSE, written with this case's own decimal
  // symbol.
  std::string firstMeanText;
};

void PrintTo(const NormFileCase& normFile, std::ostream* out) {
  *out << normFile.file;
}

const NormFileCase kDecimalComma{"DecimalComma", "normen-dezimalkomma.txt", {',', '.'}, "28,5"};
const NormFileCase kDecimalPoint{"DecimalPoint", "normen-dezimalpunkt.txt", {'.', ','}, "28.5"};

// Gives the lowest of columns 1 to 5 holding exactly "X" in the scale's row. 0 means no mark, so
// an unfilled row cannot pass for band 1.
int MarkedBand(const RecordingWindow& window, Grid grid, int scale) {
  for (int band = 1; band <= 5; ++band) {
    if (window.Cell(grid, band, scale) == "X") {
      return band;
    }
  }
  return 0;
}

std::array<int, 6> Bands(const RecordingWindow& window, Grid grid) {
  std::array<int, 6> bands{};
  for (int scale = 1; scale <= 6; ++scale) {
    bands[static_cast<std::size_t>(scale - 1)] = MarkedBand(window, grid, scale);
  }
  return bands;
}

// Binary mode keeps CR LF as two bytes on every platform. A file that cannot be opened gives an
// empty string, which the caller's size check catches.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LoadAllExamples(const NormFileCase& norms, WindowOps& window) {
  // Set before LoadNormFile, so that the norms are read with the symbols their file is written in.
  NUMBERSYMBOLS = norms.symbols;
  LoadItemTextFile(kExamples + "/items.txt", window);
  LoadScaleNameFile(kExamples + "/skalen.txt", window);
  LoadNormFile(kExamples + "/" + norms.file, window);
  LoadProfileFile(kExamples + "/profil.txt", window);
}

class ExampleFilesTest : public FreshStateWithParam<NormFileCase> {};

TEST_P(ExampleFilesTest, LoadIntoAProfileSpreadOverSeveralBands) {
  ASSERT_NO_THROW(LoadAllExamples(GetParam(), window));
  TabSheetProfilEnter(window);

  const std::array<int, 6> seBands = Bands(window, Grid::StringGridPSE);
  const std::array<int, 6> feBands = Bands(window, Grid::StringGridPFE);
  EXPECT_EQ(seBands, (std::array<int, 6>{4, 3, 5, 2, 4, 3}));
  EXPECT_EQ(feBands, (std::array<int, 6>{3, 1, 5, 4, 3, 2}));
  // Still demands a spread when the expected bands above are changed for new examples: 4, 3, 5, 2,
  // 4, 3 has four different bands, a flat profile would have one.
  EXPECT_GT(std::set<int>(seBands.begin(), seBands.end()).size(), 1U);
  EXPECT_GT(std::set<int>(feBands.begin(), feBands.end()).size(), 1U);
  // The point is expected in both cases, also when NUMBERSYMBOLS holds the decimal comma.
  EXPECT_EQ(window.Field(ResultField::Korrelation), "0.81");
  EXPECT_EQ(window.Field(ResultField::UebereinstimmungSEFE), "31");
}

TEST_P(ExampleFilesTest, LabelEveryRowAsAnExample) {
  ASSERT_NO_THROW(LoadAllExamples(GetParam(), window));
  for (int item = 1; item <= 36; ++item) {
    // The colon belongs to the prefix: without it, "Beispiel 1" would also fit the row of item 10.
    const std::string prefix = "Beispiel " + std::to_string(item) + ": ";
    EXPECT_EQ(window.Cell(Grid::StringGridSE, 1, item).rfind(prefix, 0), 0U) << "item " << item;
    EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 1, item),
              window.Cell(Grid::StringGridSE, 1, item));
  }
  for (int scale = 1; scale <= 6; ++scale) {
    const std::string prefix = "Beispielskala " + std::to_string(scale) + ": ";
    EXPECT_EQ(window.Cell(Grid::StringGridPFE, 0, scale).rfind(prefix, 0), 0U) << "scale " << scale;
  }
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 6, 1), GetParam().firstMeanText);
}

INSTANTIATE_TEST_SUITE_P(NormFiles, ExampleFilesTest, testing::Values(kDecimalComma, kDecimalPoint),
                         [](const testing::TestParamInfo<NormFileCase>& info) {
                           return info.param.name;
                         });

using ExampleNormFilesTest = FreshState;

// Both hold the same norms; only the decimal symbol differs.
TEST_F(ExampleNormFilesTest, HoldTheSameNumbers) {
  NUMBERSYMBOLS = kDecimalComma.symbols;
  LoadNormFile(kExamples + "/" + kDecimalComma.file, window);
  // Copied before the reset and the second load, which work on the same globals.
  const NormRows seComma = SENORM;
  const NormRows feComma = FENORM;
  ResetGlobals();
  NUMBERSYMBOLS = kDecimalPoint.symbols;
  LoadNormFile(kExamples + "/" + kDecimalPoint.file, window);
  EXPECT_EQ(SENORM, seComma);
  EXPECT_EQ(FENORM, feComma);
}

// Saved profiles end their lines with CR LF; the example looks like one the program wrote.
TEST(ExampleProfileFile, HoldsSeventyTwoAnswersEndingInCrLf) {
  const std::string bytes = FileBytes(kExamples + "/profil.txt");
  // An assertion, not an expectation: the loop cuts three bytes per line, up to byte 215, and
  // relies on all 216 being there.
  ASSERT_EQ(bytes.size(), 72U * 3U);
  for (std::size_t line = 0; line < 72; ++line) {
    const std::string_view text = std::string_view(bytes).substr(line * 3, 3);
    EXPECT_TRUE(text[0] >= '1' && text[0] <= '4') << "line " << line + 1;
    EXPECT_EQ(text.substr(1), "\r\n") << "line " << line + 1;
  }
}

}  // namespace
