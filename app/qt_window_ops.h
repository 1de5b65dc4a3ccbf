#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/window_ops.h"

class FileChoice;
class QLineEdit;
class QWidget;
class StringGrid;

// The window operations over the real widgets of the form, found by their names.
class QtWindowOps : public WindowOps {
 public:
  QtWindowOps(QWidget& form, FileChoice& fileChoice);

  void WriteField(ResultField field, const std::string& text) override;
  std::string ReadField(ResultField field) const override;
  void ShowInformation(const std::string& text) override;
  std::optional<std::string> ChooseFile(FileDialogKind kind) override;

 protected:
  void SetCellText(Grid grid, int column, int row, const std::string& text) override;
  std::string CellText(Grid grid, int column, int row) const override;

 private:
  static constexpr std::size_t kGridCount = 7;
  static constexpr std::size_t kFieldCount = 2;

  QWidget& form_;
  FileChoice& fileChoice_;
  std::array<StringGrid*, kGridCount> grids_{};
  std::array<QLineEdit*, kFieldCount> fields_{};
};
