/*
 * Answers shortcut and tool tip events itself, so QTabBar never acts on them; a left press beside
 * the tabs (tabAt gives -1) takes no focus here.
 */
#include "app/page_tab_bar.h"

#include <QEvent>
#include <QMouseEvent>

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {}

bool PageTabBar::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut || event->type() == QEvent::ToolTip) {
    return true;
  }
  return QTabBar::event(event);
}

void PageTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && tabAt(event->position().toPoint()) >= 0) {
    setFocus(Qt::MouseFocusReason);
  }
  QTabBar::mousePressEvent(event);
}
