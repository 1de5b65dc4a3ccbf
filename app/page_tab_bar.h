#pragma once

#include <QTabBar>

// The tabs of the page control. Only a click switches pages: the accelerators shown in the
// captions do nothing. A press takes the focus before the page changes, so the focus never
// slips from the page being left into the page being shown. A tab's tool tip is there for a
// screen reader only: it never shows.
class PageTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit PageTabBar(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};
