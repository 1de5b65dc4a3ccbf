#include "app/file_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>
#include <array>
#include <utility>

#include "app/window_activation.h"

namespace {

struct Answers {
  QList<std::optional<QString>> nextFileNames;
  QList<FileDialogKind> requests;
};

std::array<Answers, 3> answerQueues;

Answers& QueueOf(AnswerQueue queue) {
  return answerQueues.at(static_cast<std::size_t>(queue));
}

// The filter is shown as "All files (*.*)" but lists every file: on this platform the pattern
// *.* would hide the many files without a dot in their name.
const QString kAllFilesFilter = QStringLiteral("All files (*.*) (*)");

// The dialogs of the profile and label files: every file listed, no question before replacing
// one, no suffix added.
FileDialogSetup FilesDialogSetup(FileDialogKind kind, const QString& objectName,
                                 const QString& title) {
  return {.kind = kind,
          .objectName = objectName,
          .title = title,
          .nameFilter = kAllFilesFilter,
          .hideFilterDetails = true,
          .confirmOverwrite = false,
          .defaultSuffix = QString(),
          .answers = AnswerQueue::Files};
}

}  // namespace

FileDialogSetup OpenDialogSetup() {
  return FilesDialogSetup(FileDialogKind::Open, QStringLiteral("OpenDialog1"),
                          QStringLiteral("Open existing file"));
}

FileDialogSetup SaveDialogSetup() {
  return FilesDialogSetup(FileDialogKind::Save, QStringLiteral("SaveDialog1"),
                          QStringLiteral("Save file as"));
}

FileDialogSetup PdfDialogSetup() {
  // Its own dialog and its own remembered path, so saving a report never moves the profile
  // dialog's folder.
  return {.kind = FileDialogKind::Save,
          .objectName = QStringLiteral("SaveDialogPdf"),
          .title = QStringLiteral("Save profile as PDF"),
          .nameFilter = QStringLiteral("PDF (*.pdf)"),
          .hideFilterDetails = false,
          .confirmOverwrite = true,
          .defaultSuffix = QStringLiteral("pdf"),
          .answers = AnswerQueue::PdfReport};
}

FileDialogSetup TableDialogSetup() {
  // Nothing is replaced: a row is appended to the table chosen, so there is nothing to ask.
  return {.kind = FileDialogKind::Save,
          .objectName = QStringLiteral("SaveDialogTable"),
          .title = QStringLiteral("Append to table"),
          .nameFilter = QStringLiteral("CSV (*.csv)"),
          .hideFilterDetails = false,
          .confirmOverwrite = false,
          .defaultSuffix = QStringLiteral("csv"),
          .answers = AnswerQueue::Tables};
}

FileChoice::FileChoice(QWidget* parent, FileDialogSetup setup)
    : parent_(parent), setup_(std::move(setup)) {}

std::optional<QString> FileChoice::Choose() {
  Answers& queued = QueueOf(setup_.answers);
  std::optional<QString> answer;
  if (!queued.nextFileNames.isEmpty()) {
    queued.requests.append(setup_.kind);
    answer = queued.nextFileNames.takeFirst();
  } else {
    answer = RunDialog();
  }
  if (!answer) {
    return std::nullopt;
  }
  lastPath_ = Completed(*answer);
  return lastPath_;
}

void FileChoice::Remember(const QString& path) {
  lastPath_ = Completed(path);
}

std::optional<QString> FileChoice::RunDialog() {
  if (dialog_ == nullptr) {
    dialog_ = CreateDialog();
  }
  if (!lastPath_.isEmpty()) {
    const QFileInfo last(lastPath_);
    dialog_->setDirectory(last.absolutePath());
    dialog_->selectFile(last.fileName());
  }
  const int result = dialog_->exec();
  ReactivateWindowOf(parent_);
  if (result != QDialog::Accepted || dialog_->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog_->selectedFiles().constFirst();
}

QString FileChoice::Completed(const QString& path) const {
  const QFileInfo file(path);
  if (setup_.defaultSuffix.isEmpty() || !file.suffix().isEmpty()) {
    return file.absoluteFilePath();
  }
  return file.absoluteFilePath() + u'.' + setup_.defaultSuffix;
}

void FileChoice::SetNextFileName(std::optional<QString> path, AnswerQueue queue) {
  QueueOf(queue).nextFileNames.append(std::move(path));
}

QList<FileDialogKind> FileChoice::TakeRequests(AnswerQueue queue) {
  return std::exchange(QueueOf(queue).requests, {});
}

int FileChoice::PendingFileNames(AnswerQueue queue) {
  return static_cast<int>(QueueOf(queue).nextFileNames.size());
}

QList<std::optional<QString>> FileChoice::TakePendingFileNames(AnswerQueue queue) {
  return std::exchange(QueueOf(queue).nextFileNames, {});
}

void FileChoice::ResetHooks() {
  for (Answers& queue : answerQueues) {
    queue = {};
  }
}

QFileDialog* FileChoice::CreateDialog() const {
  const bool open = setup_.kind == FileDialogKind::Open;
  auto* dialog = new QFileDialog(parent_);
  dialog->setObjectName(setup_.objectName);
  dialog->setWindowTitle(setup_.title);
  // Qt's own dialog: the same on every desktop, and tests can drive it.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !setup_.confirmOverwrite);
  dialog->setOption(QFileDialog::HideNameFilterDetails, setup_.hideFilterDetails);
  dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(setup_.nameFilter);
  // Added before the dialog asks whether to replace an existing file, so it asks about the
  // file that will really be written.
  dialog->setDefaultSuffix(setup_.defaultSuffix);
  return dialog;
}
