/*
 * Asks where to save the PDF report and gives back an absolute path. Choose takes the answer from
 * the queue if one waits there, else from a dialog made on first use and kept for later calls.
 * Either kind of answer goes through WithSuffix and is remembered as the next starting place. The
 * queue is shared by all instances, while the dialog and the remembered path belong to one.
 */
#include "app/pdf_file_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QWidget>
#include <utility>

namespace {

QList<std::optional<QString>> nextFileNames;

const QString kSuffix = QStringLiteral("pdf");

// A name that already has a suffix keeps it: "report" becomes "report.pdf", "report.txt" stays.
QString WithSuffix(const QString& path) {
  const QFileInfo file(path);
  const QString full = file.absoluteFilePath();
  return file.suffix().isEmpty() ? full + u'.' + kSuffix : full;
}

}  // namespace

PdfFileChoice::PdfFileChoice(QWidget* parent) : parent_(parent) {}

std::optional<QString> PdfFileChoice::Choose() {
  std::optional<QString> answer;
  if (!nextFileNames.isEmpty()) {
    answer = nextFileNames.takeFirst();
  } else {
    if (dialog_ == nullptr) {
      dialog_ = CreateDialog();
    }
    if (!lastPath_.isEmpty()) {
      const QFileInfo last(lastPath_);
      dialog_->setDirectory(last.absolutePath());
      dialog_->selectFile(last.fileName());
    }
    if (dialog_->exec() == QDialog::Accepted && !dialog_->selectedFiles().isEmpty()) {
      answer = dialog_->selectedFiles().constFirst();
    }
  }
  // A cancel returns before lastPath_ changes, so the next dialog still starts at the last
  // confirmed file.
  if (!answer) {
    return std::nullopt;
  }
  lastPath_ = WithSuffix(*answer);
  return lastPath_;
}

void PdfFileChoice::SetNextFileName(std::optional<QString> path) {
  nextFileNames.append(std::move(path));
}

int PdfFileChoice::PendingFileNames() {
  return static_cast<int>(nextFileNames.size());
}

void PdfFileChoice::ResetHooks() {
  nextFileNames.clear();
}

QFileDialog* PdfFileChoice::CreateDialog() {
  auto* dialog = new QFileDialog(parent_);
  dialog->setObjectName(QStringLiteral("SaveDialogPdf"));
  dialog->setWindowTitle(QStringLiteral("Save profile as PDF"));
  // Qt's own dialog, like the program's other file dialogs.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(QStringLiteral("PDF (*.pdf)"));
  // Added before the dialog asks whether to replace an existing file, so it asks about the
  // file that will really be written.
  dialog->setDefaultSuffix(kSuffix);
  return dialog;
}
