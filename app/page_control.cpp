#include "app/page_control.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "app/page_tab_bar.h"

// Qt's switch for mnemonics; off, a new tab registers no shortcut for its caption.
Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool b);

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new PageTabBar(this));
}

void PageControl::AddPage(QWidget* page, const QString& caption) {
  // An ignored shortcut would still shadow a menu with the same accelerator (Alt+P).
  qt_set_sequence_auto_mnemonic(false);
  addTab(page, caption);
  qt_set_sequence_auto_mnemonic(true);
}

void PageControl::keyPressEvent(QKeyEvent* event) {
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (control) {
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QTabWidget::keyPressEvent(event);
}
