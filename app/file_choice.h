#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/window_ops.h"

class QFileDialog;
class QWidget;

// The open-file dialog (shared by every loading command) and the save-file dialog. Each keeps
// the path it last returned and opens on it next time. Tests can queue the operator's answers.
class FileChoice {
 public:
  explicit FileChoice(QWidget* parent);

  // The full path of the chosen file, or nothing when the operator cancelled.
  std::optional<QString> Choose(FileDialogKind kind);

  // Test hooks: a queued answer stands for the operator confirming that path (or cancelling).
  static void SetNextFileName(std::optional<QString> path);
  static QList<FileDialogKind> TakeRequests();
  static int PendingFileNames();
  static void ResetHooks();

 private:
  struct Dialog {
    QFileDialog* dialog = nullptr;
    QString lastPath;
  };

  Dialog& DialogFor(FileDialogKind kind);
  QFileDialog* CreateDialog(FileDialogKind kind);

  QWidget* parent_;
  Dialog open_;
  Dialog save_;
};
