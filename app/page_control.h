#pragma once

#include <QTabWidget>

struct AccessibleTexts;

// The page control: pages change by clicking their tabs, never by Ctrl+Tab or an accelerator.
class PageControl : public QTabWidget {
  Q_OBJECT

 public:
  explicit PageControl(QWidget* parent = nullptr);

  // Adds a page whose caption shows its accelerator without the accelerator doing anything.
  void AddPage(QWidget* page, const QString& caption);
  // What a screen reader says about the page and its tab.
  void DescribePage(QWidget& page, const AccessibleTexts& texts);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
