#include "app/qt_window_ops.h"

#include <QFile>
#include <QLineEdit>
#include <QString>
#include <stdexcept>

#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"

namespace {

constexpr std::array kGrids{Grid::StringGridSE,  Grid::StringGridFE,    Grid::StringGridPSE,
                            Grid::StringGridPFE, Grid::StringGridPSEFE, Grid::StringGridNSE,
                            Grid::StringGridNFE};
constexpr std::array kFields{ResultField::Korrelation, ResultField::UebereinstimmungSEFE};

QString NameOf(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

template <typename Widget>
Widget* FindNamed(QWidget& form, std::string_view name) {
  auto* widget = form.findChild<Widget*>(NameOf(name));
  if (widget == nullptr) {
    throw std::logic_error("The form has no " + std::string(name));
  }
  return widget;
}

}  // namespace

QtWindowOps::QtWindowOps(QWidget& form, FileChoice& fileChoice)
    : form_(form), fileChoice_(fileChoice) {
  static_assert(kGrids.size() == kGridCount && kFields.size() == kFieldCount);
  for (const Grid grid : kGrids) {
    grids_[static_cast<std::size_t>(grid)] = FindNamed<StringGrid>(form, GridName(grid));
  }
  for (const ResultField field : kFields) {
    fields_[static_cast<std::size_t>(field)] = FindNamed<QLineEdit>(form, ResultFieldName(field));
  }
}

void QtWindowOps::WriteField(ResultField field, const std::string& text) {
  fields_[static_cast<std::size_t>(field)]->setText(QString::fromStdString(text));
}

std::string QtWindowOps::ReadField(ResultField field) const {
  return fields_[static_cast<std::size_t>(field)]->text().toStdString();
}

void QtWindowOps::ShowInformation(const std::string& text) {
  MessageBoxes::ShowInformation(&form_, QString::fromStdString(text));
}

std::optional<std::string> QtWindowOps::ChooseFile(FileDialogKind kind) {
  const std::optional<QString> path = fileChoice_.Choose(kind);
  if (!path) {
    return std::nullopt;
  }
  return QFile::encodeName(*path).toStdString();
}

void QtWindowOps::SetCellText(Grid grid, int column, int row, const std::string& text) {
  grids_[static_cast<std::size_t>(grid)]->SetCellText(column, row, QString::fromStdString(text));
}

std::string QtWindowOps::CellText(Grid grid, int column, int row) const {
  return grids_[static_cast<std::size_t>(grid)]->CellText(column, row).toStdString();
}
