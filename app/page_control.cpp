#include "app/page_control.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "app/accessible_texts.h"
#include "app/mnemonics_off.h"
#include "app/page_tab_bar.h"

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new PageTabBar(this));
}

void PageControl::AddPage(QWidget* page, const QString& caption) {
  // "&Profil" would otherwise take Alt+P from the menu "S&prache".
  const MnemonicsOff mnemonicsOff;
  addTab(page, caption);
}

void PageControl::DescribePage(QWidget& page, const AccessibleTexts& texts) {
  SetAccessibleTexts(page, texts);
  for (int index = 0; index < count(); ++index) {
    if (widget(index) == &page || widget(index)->isAncestorOf(&page)) {
      tabBar()->setAccessibleTabName(index, texts.name);
      // A screen reader takes a tab's description from its tool tip, which the tabs never show.
      tabBar()->setTabToolTip(index, texts.description);
    }
  }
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
