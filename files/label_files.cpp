#include "files/label_files.h"

#include "files/text_file_reader.h"
#include "model/window_ops.h"

namespace {

// The labels alone; a line without a row fails as in the grids, which have one caption row.
template <int Count>
OneBasedArray<std::string, Count> PlainLabels(const std::string& path, int column) {
  OneBasedArray<std::string, Count> labels;
  ReadLabelLines(path, [&](int row, std::string&& label) {
    if (row > Count) {
      ThrowCellIndexError(column, row);
    }
    labels[row] = std::move(label);
  });
  return labels;
}

}  // namespace

void ReadLabelLines(const std::string& path,
                    const std::function<void(int row, std::string&& label)>& take) {
  TextFileReader reader(path);
  int row = 1;
  do {
    take(row, reader.ReadLine());
    ++row;
  } while (!reader.AtEnd());
}

ItemTexts ReadItemTexts(const std::string& path) {
  return PlainLabels<kItemCount>(path, kItemTextColumn);
}

ScaleNames ReadScaleNames(const std::string& path) {
  return PlainLabels<kScaleCount>(path, kScaleNameColumn);
}
