/*
 * Carries out the window operations on real Qt widgets: result fields, grid cells, message boxes
 * and file dialogs. The constructor looks up each laid-out grid and the result fields once and
 * compares the grid sizes with the cell writer's bounds, so a form built wrong stops there and the
 * later calls go straight to the maps. Text comes in as UTF-8 and becomes a QString here; a chosen
 * path goes back the other way.
 */
#include "app/qt_window_ops.h"

#include <QLineEdit>
#include <QString>
#include <stdexcept>
#include <utility>

#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/window_layout.h"
#include "reports/text_conversion.h"

namespace {

constexpr std::array kFields{ResultField::Korrelation, ResultField::UebereinstimmungSEFE};

// A null pointer or a widget with another object name counts as missing too, so a widget filed
// under the wrong key is noticed.
template <typename Key, typename Widget>
Widget* Find(const std::map<Key, Widget*>& widgets, Key key, std::string_view name) {
  const auto found = widgets.find(key);
  if (found == widgets.end() || found->second == nullptr ||
      found->second->objectName() != ToQString(name)) {
    throw std::logic_error("The form has no " + std::string(name));
  }
  return found->second;
}

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " columns and " + std::to_string(rows) + " rows";
}

void CheckSize(const StringGrid& widget, Grid grid) {
  const GridSize expected = GridSizeOf(grid);
  if (widget.columnCount() != expected.columns || widget.rowCount() != expected.rows) {
    throw std::logic_error(std::string(GridName(grid)) + " is built with " +
                           SizeText(widget.columnCount(), widget.rowCount()) +
                           ", but the cell writer expects " +
                           SizeText(expected.columns, expected.rows));
  }
}

}  // namespace

QtWindowOps::QtWindowOps(QWidget& form, WindowWidgets widgets, FileChoice& openChoice,
                         FileChoice& saveChoice)
    : form_(form), widgets_(std::move(widgets)), openChoice_(openChoice), saveChoice_(saveChoice) {
  for (const GridLayout& layout : GridLayouts()) {
    CheckSize(*Find(widgets_.grids, layout.grid, GridName(layout.grid)), layout.grid);
  }
  for (const ResultField field : kFields) {
    Find(widgets_.fields, field, ResultFieldName(field));
  }
}

// at() adds no entry, as operator[] would: a field that is not in the map raises std::out_of_range
// instead of yielding a null pointer.
void QtWindowOps::WriteField(ResultField field, const std::string& text) {
  widgets_.fields.at(field)->setText(QString::fromStdString(text));
}

void QtWindowOps::ShowInformation(const std::string& text) {
  MessageBoxes::ShowInformation(&form_, QString::fromStdString(text));
}

// Without a path from the dialog the result is nullopt, which is not the same as an empty string.
std::optional<std::string> QtWindowOps::ChooseFile(FileDialogKind kind) {
  FileChoice& choice = kind == FileDialogKind::Open ? openChoice_ : saveChoice_;
  const std::optional<QString> path = choice.Choose();
  if (!path) {
    return std::nullopt;
  }
  return path->toStdString();
}

StringGrid& QtWindowOps::GridWidget(Grid grid) const {
  return *widgets_.grids.at(grid);
}

void QtWindowOps::SetCellText(Grid grid, int column, int row, const std::string& text) {
  GridWidget(grid).SetCellText(column, row, QString::fromStdString(text));
}
