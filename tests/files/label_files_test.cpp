/*
 * Loads item texts and scale names into a recording window and checks the order, place and text of
 * the cells written, together with the copies kept in ITEMTEXTE and SKALENNAMEN. Line n of a file
 * goes to row n: item texts to column 1 of three grids, scale names to column 0 of four. Because
 * window.writes keeps the writes in order, its size tells how far a load came before it stopped. A
 * probing window checks from within the writes that the file stays locked during the load.
 */
#include "files/label_files.h"
#include "files/label_file_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "model/globals.h"
#include "model/tiral_error.h"
#include "support/error_message.h"
#include "support/fresh_state.h"
#include "temp_folder.h"
#include "writer_lock.h"

namespace {

// Reads a fixture independently of the code under test. Each line must end in CR LF, since the
// last character is dropped unseen; an empty line without a CR would make pop_back undefined.
std::vector<std::string> FixtureLines(const char* name) {
  std::ifstream file(Fixture(name), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    line.pop_back();  // the CR of CR LF
    lines.push_back(line);
  }
  return lines;
}

// The order matters: the tests expect each row to be written to the grids in exactly this
// sequence.
const std::vector<Grid> kItemGrids{Grid::StringGridSE, Grid::StringGridFE, Grid::StringGridPSEFE};
const std::vector<Grid> kScaleGrids{Grid::StringGridPSE, Grid::StringGridPFE, Grid::StringGridNSE,
                                    Grid::StringGridNFE};

using LabelFilesTest = FreshState;

TEST_F(LabelFilesTest, ItemTextsLabelAllThreeGridsRowByRow) {
  const std::vector<std::string> items = FixtureLines("items_36.txt");
  ASSERT_EQ(items.size(), 36U);
  LoadItemTextFile(Fixture("items_36.txt"), window);
  ASSERT_EQ(window.writes.size(), 3U * 36U);
  for (int item = 1; item <= 36; ++item) {
    for (std::size_t index = 0; index < kItemGrids.size(); ++index) {
      // Writes are grouped by row, then by grid: item 2 in the second grid is write 3 * 1 + 1 = 4,
      // counted from 0.
      const auto& write = window.writes[(3U * static_cast<std::size_t>(item - 1)) + index];
      EXPECT_EQ(write.grid, kItemGrids[index]);
      EXPECT_EQ(write.column, 1);
      EXPECT_EQ(write.row, item);
      EXPECT_EQ(write.text, items[item - 1]);
    }
    // Kept as plain data beside the grids, for what prints them.
    EXPECT_EQ(ITEMTEXTE[item], items[item - 1]);
  }
}

// Row 10 is the last one the short file reaches and row 11 the first it must leave alone, so the
// two rows mark the border.
TEST_F(LabelFilesTest, ShorterItemFileKeepsTheOtherRows) {
  LoadItemTextFile(Fixture("items_36.txt"), window);
  LoadItemTextFile(Fixture("items_10.txt"), window);
  const std::vector<std::string> items = FixtureLines("items_36.txt");
  for (const Grid grid : kItemGrids) {
    EXPECT_EQ(window.Cell(grid, 1, 10), "Kurzfassung 10");
    EXPECT_EQ(window.Cell(grid, 1, 11), items[10]);
    EXPECT_EQ(window.Cell(grid, 1, 36), items[35]);
  }
  EXPECT_EQ(ITEMTEXTE[10], "Kurzfassung 10");
  EXPECT_EQ(ITEMTEXTE[11], items[10]);
}

// One label file with more lines than the grids have rows. The load function is a parameter, so
// item and scale files share one test, and writes is the number of cells filled before the error.
struct OverlongCase {
  const char* name;
  void (*load)(const std::string&, WindowOps&);
  std::string content;
  std::string message;
  std::size_t writes;
};

void PrintTo(const OverlongCase& param, std::ostream* out) {
  *out << param.name;
}

class LabelFilesOverlongTest : public FreshStateWithParam<OverlongCase> {};

// The line without a row stops the command at its first grid; the rows before stay written.
TEST_P(LabelFilesOverlongTest, LineWithoutARowRaisesTheIndexError) {
  const OverlongCase& param = GetParam();
  TempFolder folder;
  EXPECT_FAILS_WITH(param.load(folder.Write("labels.txt", param.content), window), param.message);
  EXPECT_EQ(window.writes.size(), param.writes);
}

// The item grids take 36 rows, so 36 * 3 = 108 writes come before the error; the scale grids take
// 6, so 6 * 4 = 24. An empty line after the last label counts as a line too and fails like a
// filled one.
INSTANTIATE_TEST_SUITE_P(
    Files, LabelFilesOverlongTest,
    testing::Values(OverlongCase{"ItemFileOf37Lines", LoadItemTextFile,
                                 ReadBytes(Fixture("items_37.txt")),
                                 "Index Out of range Cell[Col=1 Row=37]", 108U},
                    OverlongCase{"ItemFileWithTrailingEmptyLine", LoadItemTextFile,
                                 ReadBytes(Fixture("items_36.txt")) + "\r\n",
                                 "Index Out of range Cell[Col=1 Row=37]", 108U},
                    OverlongCase{"ScaleFileOf7Lines", LoadScaleNameFile,
                                 ReadBytes(Fixture("scales_7.txt")),
                                 "Index Out of range Cell[Col=0 Row=7]", 24U}),
    [](const testing::TestParamInfo<OverlongCase>& info) { return info.param.name; });

TEST_F(LabelFilesTest, ItemFileOf37LinesKeepsTheFirst36) {
  EXPECT_FAILS_WITH(LoadItemTextFile(Fixture("items_37.txt"), window),
                    "Index Out of range Cell[Col=1 Row=37]");
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 1, 36), FixtureLines("items_36.txt")[35]);
  EXPECT_EQ(ITEMTEXTE[36], FixtureLines("items_36.txt")[35]);
}

TEST_F(LabelFilesTest, ScaleNamesLabelAllFourGrids) {
  const std::vector<std::string> scales = FixtureLines("scales_6.txt");
  LoadScaleNameFile(Fixture("scales_6.txt"), window);
  ASSERT_EQ(window.writes.size(), 4U * 6U);
  for (int scale = 1; scale <= 6; ++scale) {
    for (std::size_t index = 0; index < kScaleGrids.size(); ++index) {
      const auto& write = window.writes[(4U * static_cast<std::size_t>(scale - 1)) + index];
      EXPECT_EQ(write.grid, kScaleGrids[index]);
      EXPECT_EQ(write.column, 0);
      EXPECT_EQ(write.row, scale);
      EXPECT_EQ(write.text, scales[scale - 1]);
    }
    EXPECT_EQ(SKALENNAMEN[scale], scales[scale - 1]);
  }
}

// Blanks and tabs are kept, an empty line labels its row with an empty text, and the last line
// counts without a line end: three lines, 12 writes.
TEST_F(LabelFilesTest, LinesAreTakenWhole) {
  TempFolder folder;
  LoadScaleNameFile(folder.Write("scales.txt", "  Planung \t\r\n\r\nKontakt"), window);
  EXPECT_EQ(window.Cell(Grid::StringGridNFE, 0, 1), "  Planung \t");
  EXPECT_EQ(window.Cell(Grid::StringGridNFE, 0, 2), "");
  EXPECT_EQ(window.Cell(Grid::StringGridNFE, 0, 3), "Kontakt");
  EXPECT_EQ(window.writes.size(), 4U * 3U);
}

// An empty file reads as one empty line, not as none, so row 1 is overwritten in the three grids
// and row 2 keeps its earlier text.
TEST_F(LabelFilesTest, EmptyFileClearsTheFirstRow) {
  TempFolder folder;
  LoadItemTextFile(Fixture("items_10.txt"), window);
  window.writes.clear();
  LoadItemTextFile(folder.Write("empty.txt", ""), window);
  ASSERT_EQ(window.writes.size(), 3U);
  EXPECT_EQ(window.Cell(Grid::StringGridSE, 1, 1), "");
  EXPECT_EQ(window.Cell(Grid::StringGridSE, 1, 2), "Kurzfassung 2");
}

TEST_F(LabelFilesTest, FileThatCannotBeOpenedChangesNothing) {
  TempFolder folder;
  EXPECT_FAILS_WITH(LoadItemTextFile(folder.PathOf("items.txt"), window), "File not found");
  EXPECT_FAILS_WITH(LoadScaleNameFile(folder.PathOf("x/scales.txt"), window), "Invalid filename");
  EXPECT_TRUE(window.writes.empty());
}

// Tries to take a writer's lock on the file at every cell the command writes.
class LockProbingWindow : public RecordingWindow {
 public:
  explicit LockProbingWindow(std::string path) : path_(std::move(path)) {}

  // The lock is a temporary that lives only for this statement, so each call probes the file anew.
  bool WriterCanLock() const { return WriterLock(path_).Held(); }

  int lockedWrites = 0;

 protected:
  // Probes before handing the write on, so the count reflects the lock at the moment the command
  // writes.
  void SetCellText(Grid grid, int column, int row, const std::string& text) override {
    if (!WriterCanLock()) {
      ++lockedWrites;
    }
    RecordingWindow::SetCellText(grid, column, row, text);
  }

 private:
  std::string path_;
};

TEST(LabelFilesLockTest, FileIsLockedWhileReadAndReleasedAfterAnError) {
  TempFolder folder;
  const std::string path = folder.Write("scales.txt", ReadBytes(Fixture("scales_7.txt")));
  LockProbingWindow window(path);
  EXPECT_THROW(LoadScaleNameFile(path, window), TiralError);
  // Six rows in four grids give 24 writes, each made while the file was locked; the seventh line
  // adds none.
  EXPECT_EQ(window.lockedWrites, 24);
  EXPECT_TRUE(window.WriterCanLock());
}

TEST_F(LabelFilesTest, CommandsAskForTheFile) {
  // An answer of nullopt stands for a cancelled dialog: four dialogs open, but only the two with a
  // path write cells.
  window.fileAnswers = {Fixture("items_10.txt"), std::nullopt, Fixture("scales_6.txt"),
                        std::nullopt};
  ItemTextCommand(window);
  ItemTextCommand(window);
  ScaleNameCommand(window);
  ScaleNameCommand(window);
  EXPECT_EQ(window.dialogs, std::vector<FileDialogKind>(4, FileDialogKind::Open));
  EXPECT_EQ(window.writes.size(), 3U * 10U + 4U * 6U);
  EXPECT_EQ(window.Cell(Grid::StringGridPFE, 0, 6), "Verantwortung");
}

}  // namespace
