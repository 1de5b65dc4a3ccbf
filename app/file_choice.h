#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/window_ops.h"

class QFileDialog;
class QWidget;

// Where a file dialog takes its test answers from: the dialogs of the profile and label files
// share one queue, the PDF report's dialog and the table dialog of "An Tabelle anhängen" have
// their own.
enum class AnswerQueue { Files, PdfReport, Tables };

// How one of the program's file dialogs looks and behaves.
struct FileDialogSetup {
  FileDialogKind kind = FileDialogKind::Open;
  QString objectName;
  QString title;
  QString nameFilter;
  // The filter shows its name only, not its patterns.
  bool hideFilterDetails = false;
  // Ask before a save replaces an existing file.
  bool confirmOverwrite = false;
  // Added to a chosen name that has no suffix; empty for none.
  QString defaultSuffix;
  AnswerQueue answers = AnswerQueue::Files;
};

// The open-file dialog shared by the four loading commands, the save-file dialog of the
// profiles, the save dialog of the PDF report, and the dialog of the table to append to.
FileDialogSetup OpenDialogSetup();
FileDialogSetup SaveDialogSetup();
FileDialogSetup PdfDialogSetup();
// The table a sheet is appended to: an existing one, or a new one named.
FileDialogSetup TableDialogSetup();

// One file dialog, created when first needed. It keeps the path it last returned and opens on
// it next time. Tests can queue the operator's answers.
class FileChoice {
 public:
  FileChoice(QWidget* parent, FileDialogSetup setup);

  // The full path of the chosen file, with the default suffix added where it has none; nothing
  // when the operator cancelled.
  std::optional<QString> Choose();

  // A file chosen another way (named on the command line): the dialog opens on it next time.
  void Remember(const QString& path);

  // Test hooks: a queued answer stands for the operator confirming that path (or cancelling).
  static void SetNextFileName(std::optional<QString> path, AnswerQueue queue = AnswerQueue::Files);
  // The kinds of the dialogs that took a queued answer, oldest first.
  static QList<FileDialogKind> TakeRequests(AnswerQueue queue = AnswerQueue::Files);
  static int PendingFileNames(AnswerQueue queue = AnswerQueue::Files);
  // The answers no dialog took, oldest first; the queue is empty afterwards.
  static QList<std::optional<QString>> TakePendingFileNames(AnswerQueue queue = AnswerQueue::Files);
  // Empties every queue.
  static void ResetHooks();

 private:
  QFileDialog* CreateDialog() const;
  std::optional<QString> RunDialog();
  QString Completed(const QString& path) const;

  QWidget* parent_;
  FileDialogSetup setup_;
  QFileDialog* dialog_ = nullptr;
  QString lastPath_;
};
