#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <vector>

// A grid of text cells that the program writes and the operator only selects. Row 0 and
// column 0 are ordinary cells. SelectCell is raised for the cell the selection moves to: on
// every left press (also on the current cell), on every move with the left button held, on the
// release after dragging, and after every cursor key that moves the current cell.
//
// For a screen reader the texts of row 0 and column 0 are also the grid's column and row
// headers, which stay hidden.
class StringGrid : public QTableWidget {
  Q_OBJECT

 public:
  StringGrid(const QString& name, const std::vector<int>& columnWidths, int rowCount, int rowHeight,
             QWidget* parent);

  void SetCellText(int column, int row, const QString& text);
  // A font small enough for the text to fit every column from firstColumn on.
  void FitFont(int firstColumn, const QString& widestText);
  // Fixed texts of row 0 from firstColumn on, all in one font small enough for each to fit.
  void SetCaptionRow(int firstColumn, const QStringList& captions);
  QString CellText(int column, int row) const;
  // The cells (columns x rows) whose text is either the mark or something else: a screen reader
  // hears them as checked or not checked. They look as any other cell; no check box shows and
  // nothing but a written text changes the state.
  void ExposeMarks(const QRect& cells, const QString& mark);
  // An answer sheet typed in from paper: the digit keys 1..4 (also on the number pad) choose
  // that answer in the current row, as selecting its cell does (4 "Trifft voll zu" .. 1 "Trifft
  // nicht zu"; from the caption row, in item 1), and the current cell moves on to the next
  // item's wording, which answers nothing.
  void TakeAnswerDigits();
  // Whether the key is one of those digits on this grid.
  bool TakesAnswerKey(const QKeyEvent& event) const { return AnswerDigitOf(event) != 0; }

 signals:
  void SelectCell(int column, int row);

 protected:
  // A cell whose text does not fit shows the whole text as a tool tip.
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SelectCellAt(const QPoint& position);
  // The answer a key stands for on a sheet (1..4), or 0.
  int AnswerDigitOf(const QKeyEvent& event) const;
  // What the item delegate leaves for text in a column: less the grid line and the margins.
  int TextWidth(int column) const;

  QRect markCells_;
  QString mark_;
  bool answerDigits_ = false;
  bool dragged_ = false;
  bool inDoubleClick_ = false;
};
