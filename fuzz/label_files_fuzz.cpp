// Each line of a label file goes whole into row n of every grid of its kind, in order; a line
// with no row stops the load with the grid index error, after the rows before it. Nothing else
// is written. Every input is loaded as an item-text file and as a scale-name file.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/label_file_commands.h"
#include "files/label_files.h"
#include "fuzz_input_file.h"
#include "model/tiral_error.h"
#include "property.h"
#include "reference_lines.h"
#include "support/recording_window.h"

namespace {

struct LabelKind {
  void (*load)(const std::string&, WindowOps&);
  int column;
  std::size_t rows;
  std::vector<Grid> grids;
  const char* indexError;
};

const LabelKind kKinds[] = {
    {LoadItemTextFile,
     1,
     36,
     {Grid::StringGridSE, Grid::StringGridFE, Grid::StringGridPSEFE},
     "Index Out of range Cell[Col=1 Row=37]"},
    {LoadScaleNameFile,
     0,
     6,
     {Grid::StringGridPSE, Grid::StringGridPFE, Grid::StringGridNSE, Grid::StringGridNFE},
     "Index Out of range Cell[Col=0 Row=7]"},
};

void CheckLoad(const LabelKind& kind, const std::string& path, const ReferenceLines& lines) {
  RecordingWindow window;
  std::optional<std::string> message;
  try {
    kind.load(path, window);
  } catch (const TiralError& error) {
    message = error.what();
  }
  // The loop body runs at least once: an empty file labels row 1 with an empty text.
  const std::size_t lineCount = lines.Count() == 0 ? 1 : lines.Count();
  const bool tooLong = lineCount > kind.rows;
  Require(message == (tooLong ? std::optional<std::string>(kind.indexError) : std::nullopt),
          "a load fails only on a line with no row, with the index error");
  const std::size_t rowsWritten = tooLong ? kind.rows : lineCount;
  Require(window.writes.size() == rowsWritten * kind.grids.size(),
          "every reached row is written once per grid, nothing else");
  for (std::size_t index = 0; index < window.writes.size(); ++index) {
    const auto& write = window.writes[index];
    const std::size_t row = index / kind.grids.size() + 1;
    Require(write.grid == kind.grids[index % kind.grids.size()], "the grids in their order");
    Require(write.column == kind.column, "labels go into the label column only");
    Require(write.row == static_cast<int>(row) && row <= kind.rows, "line n labels row n");
    Require(write.text == lines.Line(row - 1), "a label is its line, whole");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ReferenceLines lines(AsText(data, size));
  const std::string& path = WriteFuzzInput(data, size);
  for (const LabelKind& kind : kKinds) {
    CheckLoad(kind, path, lines);
  }
  return 0;
}
