/*
 * Shows a grid of texts and turns mouse and key input into the SelectCell signal. Texts enter
 * through SetCellText, which also keeps the hidden headers and the check states for a screen
 * reader in step. The mouse handlers let the base class act first and then report the cell under
 * the pointer; dragged_ and inDoubleClick_ keep one gesture from being reported twice. On an
 * answer sheet a digit key raises the same signal as a click on that answer.
 */
#include "app/string_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "model/answer_coding.h"
#include "reports/fitted_font.h"

namespace {

bool IsCursorKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// Paints a cell's text, never a check box: the check state is there for a screen reader, the
// mark shows as the text. No click or key toggles the state either.
class TextMarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base class sets the check indicator from the cell's check state, so it has to run before
    // the flag is cleared.
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
  }

  bool editorEvent(QEvent* /*event*/, QAbstractItemModel* /*model*/,
                   const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) override {
    return false;
  }
};

}  // namespace

StringGrid::StringGrid(const QString& name, const std::vector<int>& columnWidths, int rowCount,
                       int rowHeight, QWidget* parent)
    : QTableWidget(rowCount, static_cast<int>(columnWidths.size()), parent) {
  setObjectName(name);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Lowered before the widths and the row height are set, so that the style's own minimum cannot
  // override small sizes from the layout.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  for (int column = 0; column < columnCount(); ++column) {
    setColumnWidth(column, columnWidths[static_cast<std::size_t>(column)]);
  }
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab moves on to the next control, as in any form.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // Empty until the caption cells are written; the headers would otherwise count from 1 and
  // call the caption row "1".
  for (int column = 0; column < columnCount(); ++column) {
    setHorizontalHeaderItem(column, new QTableWidgetItem(QString()));
  }
  for (int row = 0; row < rowCount; ++row) {
    setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
  }
}

void StringGrid::SetCellText(int column, int row, const QString& text) {
  // QTableWidget takes the row first, while this class takes the column first. A cell has no item
  // until its first text is written.
  QTableWidgetItem* cell = item(row, column);
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    setItem(row, column, cell);
  }
  cell->setText(text);
  // Until ExposeMarks is called the rectangle is empty and contains no cell, so an ordinary grid
  // gets no check states.
  if (markCells_.contains(column, row)) {
    cell->setData(Qt::CheckStateRole, text == mark_ ? Qt::Checked : Qt::Unchecked);
  }
  if (row == 0) {
    // The header items exist from the constructor on, so they need no null check here or for the
    // rows below.
    horizontalHeaderItem(column)->setText(text);
  }
  if (column == 0) {
    verticalHeaderItem(row)->setText(text);
  }
}

void StringGrid::ExposeMarks(const QRect& cells, const QString& mark) {
  setItemDelegate(new TextMarkDelegate(this));
  // The rectangle and the mark must be set before the loop: writing each cell's own text again is
  // what gives it its first check state.
  markCells_ = cells;
  mark_ = mark;
  for (int row = cells.top(); row <= cells.bottom(); ++row) {
    for (int column = cells.left(); column <= cells.right(); ++column) {
      SetCellText(column, row, CellText(column, row));
    }
  }
}

// Works in two passes: the first finds the smallest font that any caption needs, the second writes
// the captions in it. Writing at once would leave the earlier captions in a larger font than the
// later ones.
void StringGrid::SetCaptionRow(int firstColumn, const QStringList& captions) {
  QFont captionFont = font();
  for (int index = 0; index < captions.size(); ++index) {
    const QFont fitted = FittedFont(font(), captions[index], TextWidth(firstColumn + index));
    if (fitted.pointSizeF() < captionFont.pointSizeF()) {
      captionFont = fitted;
    }
  }
  for (int index = 0; index < captions.size(); ++index) {
    SetCellText(firstColumn + index, 0, captions[index]);
    item(0, firstColumn + index)->setFont(captionFont);
  }
}

QString StringGrid::CellText(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell == nullptr ? QString() : cell->text();
}

// The narrowest column decides, since a text that fits there fits the wider ones. With text widths
// of 40, 25 and 30 the font is fitted to 25. The column firstColumn must exist.
void StringGrid::FitFont(int firstColumn, const QString& widestText) {
  int narrowest = TextWidth(firstColumn);
  for (int column = firstColumn + 1; column < columnCount(); ++column) {
    narrowest = std::min(narrowest, TextWidth(column));
  }
  setFont(FittedFont(font(), widestText, narrowest));
}

bool StringGrid::viewportEvent(QEvent* event) {
  if (const auto* help = dynamic_cast<QHelpEvent*>(event);
      help != nullptr && event->type() == QEvent::ToolTip) {
    const QModelIndex index = indexAt(help->pos());
    const QTableWidgetItem* cell = itemFromIndex(index);
    // A cell without a font of its own is painted in the grid's font, but its font() would return
    // the application's default, so the width would be measured in the wrong font. Caption cells
    // do have their own.
    const QFont shown =
        cell != nullptr && cell->data(Qt::FontRole).isValid() ? cell->font() : font();
    if (cell != nullptr &&
        QFontMetrics(shown).horizontalAdvance(cell->text()) > TextWidth(index.column())) {
      QToolTip::showText(help->globalPos(), cell->text(), viewport(), visualRect(index));
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QTableWidget::viewportEvent(event);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  QTableWidget::mousePressEvent(event);
  // Each press starts a new gesture; a release reports a cell only if a move with the left button
  // held came in between.
  dragged_ = false;
  // A double click's first press already counted; the base class may replay it here.
  if (event->button() == Qt::LeftButton && !inDoubleClick_) {
    SelectCellAt(event->position().toPoint());
  }
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  QTableWidget::mouseMoveEvent(event);
  if ((event->buttons() & Qt::LeftButton) != 0) {
    dragged_ = true;
    SelectCellAt(event->position().toPoint());
  }
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && dragged_) {
    dragged_ = false;
    SelectCellAt(event->position().toPoint());
  }
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click arrives as this event; it is a press like any other.
  inDoubleClick_ = true;
  QTableWidget::mouseDoubleClickEvent(event);
  inDoubleClick_ = false;
  dragged_ = false;
  if (event->button() == Qt::LeftButton) {
    SelectCellAt(event->position().toPoint());
  }
}

void StringGrid::TakeAnswerDigits() {
  answerDigits_ = true;
}

int StringGrid::AnswerDigitOf(const QKeyEvent& event) const {
  // With Ctrl or Alt a digit is a key of its own; the number pad's digits count as the others.
  if (!answerDigits_ || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    return 0;
  }
  // The digit keys have consecutive codes, so Key_3 gives 3. Key_0 gives 0, and keys outside the
  // range fall back to 0 as well.
  const int digit = event.key() - Qt::Key_0;
  return digit >= 1 && digit <= kAnswerCount ? digit : 0;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  if (const int value = AnswerDigitOf(*event); value != 0) {
    // The column of the item wordings: the current cell shows which item comes next, and the
    // cursor keys move from it without answering.
    constexpr int kWordingColumn = 1;
    // currentRow() is -1 without a current cell and 0 in the caption row; both count as item 1.
    const int row = std::max(currentRow(), 1);
    emit SelectCell(ColumnOfMark(MarkOfValue(value)), row);
    // From row 5 the answer goes to row 5 and the current cell to row 6; in the last row it stays
    // there. Moving the current cell this way does not raise SelectCell.
    setCurrentCell(std::min(row + 1, rowCount() - 1), kWordingColumn);
    event->accept();
    return;
  }
  // The cell is compared before and after the base class handles the key, so a cursor key pressed
  // at the edge of the grid, where nothing moves, raises no signal.
  const QModelIndex before = currentIndex();
  QTableWidget::keyPressEvent(event);
  const QModelIndex after = currentIndex();
  if (IsCursorKey(event->key()) && after.isValid() && after != before) {
    emit SelectCell(after.column(), after.row());
  }
}

int StringGrid::TextWidth(int column) const {
  // With a focus margin of 2 the margin is 3, so a column 60 wide leaves 60 - 1 - 6 = 53 for text.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return columnWidth(column) - 1 - 2 * margin;
}

void StringGrid::SelectCellAt(const QPoint& position) {
  const QModelIndex index = indexAt(position);
  // A drag can leave the cells or the grid; there is no valid index there, and nothing is raised.
  if (index.isValid()) {
    emit SelectCell(index.column(), index.row());
  }
}
