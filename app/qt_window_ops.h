#pragma once

#include <map>
#include <optional>
#include <string>

#include "model/window_ops.h"

class FileChoice;
class QLineEdit;
class QWidget;
class StringGrid;

// The widgets of the form that the window operations reach: every grid and result field.
struct WindowWidgets {
  std::map<Grid, StringGrid*> grids;
  std::map<ResultField, QLineEdit*> fields;
};

// The window operations over the real widgets of the form. Nothing else of the window reaches
// a grid or a result field.
class QtWindowOps : public WindowOps {
 public:
  // Raises std::logic_error when a grid or field is missing, or a grid's size differs from the
  // bounds the cell writer checks: the form would then be built wrong, so it must not show.
  QtWindowOps(QWidget& form, WindowWidgets widgets, FileChoice& openChoice, FileChoice& saveChoice);

  void WriteField(ResultField field, const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  std::optional<std::string> ChooseFile(FileDialogKind kind) override;

  // The grid itself, for what only the window shows (the tints of the per-item table).
  StringGrid& GridWidget(Grid grid) const;

 protected:
  void SetCellText(Grid grid, int column, int row, const std::string& text) override;

 private:
  QWidget& form_;
  WindowWidgets widgets_;
  FileChoice& openChoice_;
  FileChoice& saveChoice_;
};
