#include "app/window_activation.h"

#include <QApplication>
#include <QWidget>

void ReactivateWindowOf(QWidget* widget) {
  if (widget == nullptr) {
    return;
  }
  // A popup left open would keep the keyboard and mouse grabbed for itself.
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
  }
  QWidget* window = widget->window();
  if (!window->isVisible()) {
    return;
  }
  window->raise();
  window->activateWindow();
}
