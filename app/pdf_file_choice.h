#pragma once

#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

// The save dialog of the PDF report: its own dialog and its own remembered path, so saving a
// report never moves the profile dialog's folder. Tests can queue the operator's answers.
class PdfFileChoice {
 public:
  explicit PdfFileChoice(QWidget* parent);

  // The full path of the chosen file, ".pdf" added to a name without suffix; nothing when the
  // operator cancelled.
  std::optional<QString> Choose();

  // Test hooks: a queued answer stands for the operator confirming that name (or cancelling).
  static void SetNextFileName(std::optional<QString> path);
  static int PendingFileNames();
  static void ResetHooks();

 private:
  QFileDialog* CreateDialog();

  QWidget* parent_;
  QFileDialog* dialog_ = nullptr;
  QString lastPath_;
};
