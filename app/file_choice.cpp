#include "app/file_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>
#include <utility>

namespace {

QList<std::optional<QString>> nextFileNames;
QList<FileDialogKind> requests;

// The filter is shown as "All files (*.*)" but lists every file: on this platform the pattern
// *.* would hide the many files without a dot in their name.
const QString kAllFilesFilter = QStringLiteral("All files (*.*) (*)");

}  // namespace

FileChoice::FileChoice(QWidget* parent) : parent_(parent) {}

std::optional<QString> FileChoice::Choose(FileDialogKind kind) {
  Dialog& chosen = DialogFor(kind);
  if (!nextFileNames.isEmpty()) {
    requests.append(kind);
    std::optional<QString> answer = nextFileNames.takeFirst();
    if (answer) {
      chosen.lastPath = QFileInfo(*answer).absoluteFilePath();
    }
    return answer;
  }
  if (chosen.dialog == nullptr) {
    chosen.dialog = CreateDialog(kind);
  }
  QFileDialog& dialog = *chosen.dialog;
  if (!chosen.lastPath.isEmpty()) {
    const QFileInfo last(chosen.lastPath);
    dialog.setDirectory(last.absolutePath());
    dialog.selectFile(last.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  chosen.lastPath = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
  return chosen.lastPath;
}

void FileChoice::SetNextFileName(std::optional<QString> path) {
  nextFileNames.append(std::move(path));
}

QList<FileDialogKind> FileChoice::TakeRequests() {
  return std::exchange(requests, {});
}

int FileChoice::PendingFileNames() {
  return static_cast<int>(nextFileNames.size());
}

void FileChoice::ResetHooks() {
  nextFileNames.clear();
  requests.clear();
}

FileChoice::Dialog& FileChoice::DialogFor(FileDialogKind kind) {
  return kind == FileDialogKind::Open ? open_ : save_;
}

QFileDialog* FileChoice::CreateDialog(FileDialogKind kind) {
  const bool open = kind == FileDialogKind::Open;
  auto* dialog = new QFileDialog(parent_);
  dialog->setObjectName(open ? QStringLiteral("OpenDialog1") : QStringLiteral("SaveDialog1"));
  dialog->setWindowTitle(open ? QStringLiteral("Open existing file")
                              : QStringLiteral("Save file as"));
  // Qt's own dialog: the same on every desktop, and tests can drive it.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(kAllFilesFilter);
  dialog->setDefaultSuffix(QString());
  return dialog;
}
