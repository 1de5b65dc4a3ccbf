#include "app/window_fit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollArea>
#include <algorithm>

namespace {

// Keeps a start inside [first, last - length + 1], or at first when the length does not fit.
int Clamped(int start, int length, int first, int last) {
  return std::max(first, std::min(start, last - length + 1));
}

// Space left around the current cell when it is scrolled into view.
constexpr int kCellMargin = 8;

}  // namespace

WindowPlacement PlaceWindow(const QRect& fixed, const QRect& available, const QMargins& frame,
                            int scrollBarExtent) {
  const QRect area = available.marginsRemoved(frame);
  if (area.contains(fixed)) {
    return {.geometry = fixed, .scrolls = false};
  }
  int width = fixed.width();
  int height = fixed.height();
  const bool scrolls = width > area.width() || height > area.height();
  if (scrolls) {
    // A scroll bar for one direction takes room in the other.
    if (height > area.height()) {
      width += scrollBarExtent;
    }
    if (width > area.width()) {
      height += scrollBarExtent;
    }
    width = std::min(width, area.width());
    height = std::min(height, area.height());
  }
  // As near to the fixed place as the area allows.
  const int left = Clamped(fixed.left(), width, area.left(), area.right());
  const int top = Clamped(fixed.top(), height, area.top(), area.bottom());
  return {.geometry = QRect(left, top, width, height), .scrolls = scrolls};
}

QScrollArea* NewClientScroll(QWidget* client, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("ClientScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(false);
  scroll->setWidget(client);
  // Tab brings the focused widget into view by itself; a cursor key that moves a grid's current
  // cell out of view does not. A cell chosen with the mouse is in view already, and scrolling
  // under a held button would answer the item the pointer then lands on.
  for (auto* view : client->findChildren<QAbstractItemView*>()) {
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, scroll,
                     [scroll, view](const QModelIndex& current) {
                       if (QApplication::mouseButtons() != Qt::NoButton) {
                         return;
                       }
                       const QRect cell = view->visualRect(current);
                       const QPoint center =
                           view->viewport()->mapTo(scroll->widget(), cell.center());
                       scroll->ensureVisible(center.x(), center.y(), cell.width() / 2 + kCellMargin,
                                             cell.height() / 2 + kCellMargin);
                     });
  }
  return scroll;
}
