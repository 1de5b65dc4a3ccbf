/*
 * Drives the open, save and PDF dialogs with keys and clicks and checks both their look and the
 * path they return. A test first calls OnDialog, then FileChoice::Choose(), which blocks while the
 * dialog is up. Meanwhile the callback fills a SeenDialog and runs the test's action, which has to
 * close the dialog so that Choose() can return. The last test queues file names instead and
 * expects no dialog at all. The tests share one temporary folder, while the parent window is made
 * anew for each.
 */
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "window_harness.h"

namespace {

// Reads the rows below the view's root index, that is, the names in the folder now shown. The
// lookup by object name relies on Qt's own widget dialog, whose inner widgets carry names such as
// "listView" and "fileNameEdit".
QStringList ListedNames(const QFileDialog& dialog) {
  const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    names << view->model()->index(row, 0, root).data().toString();
  }
  return names;
}

QLineEdit& FileNameEdit(const QFileDialog& dialog) {
  return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types into the file name field as the operator would and confirms with Enter.
void TypeAndConfirm(QFileDialog& dialog, const QString& text) {
  QLineEdit& edit = FileNameEdit(dialog);
  // A dialog opened again already holds the last file name, and the typed text would otherwise be
  // added to it.
  edit.clear();
  QTest::keyClicks(&edit, text);
  QTest::keyClick(&edit, Qt::Key_Return);
}

// Opening for writing creates the file, or empties one that exists, and it is closed when the
// function ends. A failed QVERIFY leaves just this helper, so the calling test still runs on,
// though it is marked as failed.
void Touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

// The fields keep their starting values if no dialog appears. Directory, for example, then fails
// the open test, which expects AnyFile.
struct SeenDialog {
  QString objectName;
  QString title;
  QString titleOnScreen;
  QString shownFilter;
  QString directory;
  QString fileName;
  QString defaultSuffix;
  QFileDialog::FileMode fileMode = QFileDialog::Directory;
  QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
  bool confirmsOverwrite = true;
};

// Notes what the dialog looks like once it is up, then lets the test's action run on it.
void OnDialog(SeenDialog& seen, std::function<void(QFileDialog&)> action) {
  // The callback runs after OnDialog has returned, so it owns the action, while the record is held
  // by reference and must live until Choose() is done.
  WhenModalShown([&seen, action = std::move(action)](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    QVERIFY(dialog != nullptr);
    QVERIFY(AwaitActive(*dialog));
    seen.objectName = dialog->objectName();
    seen.title = dialog->windowTitle();
    seen.titleOnScreen = TitleOnScreen(*dialog);
    seen.shownFilter =
        dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
    seen.directory = dialog->directory().absolutePath();
    seen.fileName = FileNameEdit(*dialog).text();
    seen.defaultSuffix = dialog->defaultSuffix();
    seen.fileMode = dialog->fileMode();
    seen.acceptMode = dialog->acceptMode();
    // The Qt option is phrased as "don't confirm", so it is turned round here.
    seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    // Comes last because the action usually closes the dialog, and the record must be complete
    // before that.
    action(*dialog);
  });
}

}  // namespace

// The open-file and save-file dialogs, driven for real.
class FileChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init() {
    ResetTestHooks();
    QVERIFY(folder.isValid());
    parent = std::make_unique<QWidget>();
    parent->resize(300, 200);
    parent->show();
    QVERIFY(AwaitActive(*parent));
    // Remembered for cleanup, which compares it with the process's folder after the test.
    startFolder = QDir::currentPath();
  }
  void cleanup() {
    // Choosing a file never moves the process to another folder.
    QCOMPARE(QDir::currentPath(), startFolder);
    // The FileChoice objects are locals of the test functions and already gone here, so the parent
    // outlives them.
    parent.reset();
    ResetTestHooks();
  }

  void openDialogReturnsTheTypedPath() {
    Touch(folder.filePath(QStringLiteral("README")));
    Touch(folder.filePath(QStringLiteral("norms.txt")));
    FileChoice choice(parent.get(), OpenDialogSetup());
    SeenDialog seen;
    QStringList listed;
    OnDialog(seen, [&](QFileDialog& dialog) {
      TypeAndConfirm(dialog, folder.path());  // a folder: the dialog goes there
      // Qt's file list fills in the background after the folder changes, so the names are read
      // once both files have arrived.
      QVERIFY(QTest::qWaitFor([&] { return ListedNames(dialog).size() >= 2; }, kStateTimeout));
      listed = ListedNames(dialog);
      // A bare name counts from the folder the dialog has just entered, which gives the full path
      // expected below.
      TypeAndConfirm(dialog, QStringLiteral("new profile"));
    });
    const std::optional<QString> chosen = choice.Choose();
    QCOMPARE(seen.objectName, QStringLiteral("OpenDialog1"));
    QCOMPARE(seen.title, QStringLiteral("Open existing file"));
    QCOMPARE(seen.titleOnScreen, QStringLiteral("Open existing file"));
    QCOMPARE(seen.shownFilter, QStringLiteral("All files (*.*)"));
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptOpen);
    QCOMPARE(seen.fileMode, QFileDialog::AnyFile);
    QCOMPARE(seen.defaultSuffix, QString());
    // Files without a dot in their name are listed too.
    listed.sort();
    // Sorting makes the order predictable. It is case sensitive, so the capital R of "README"
    // comes before the small n of "norms.txt".
    QCOMPARE(listed, (QStringList{"README", "norms.txt"}));
    // The file need not exist, and no suffix is added.
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, folder.filePath(QStringLiteral("new profile")));
  }

  void saveDialogNeitherAsksNorAddsASuffix() {
    const QString existing = folder.filePath(QStringLiteral("profile"));
    Touch(existing);
    FileChoice choice(parent.get(), SaveDialogSetup());
    SeenDialog seen;
    bool asked = false;
    OnDialog(seen, [&](QFileDialog& dialog) {
      // A question before overwriting would show over the dialog; answer it so the test can
      // report it.
      WhenModalShown([&asked](QWidget& question) {
        // Notes whether a message box came up and closes it, so that an unexpected question shows
        // up as a failed check and not as a hang.
        asked = qobject_cast<QMessageBox*>(&question) != nullptr;
        question.close();
      });
      TypeAndConfirm(dialog, existing);
      // If a question was asked and closed, the dialog is still open. Rejecting it lets Choose()
      // return.
      if (dialog.isVisible()) {
        dialog.reject();
      }
    });
    const std::optional<QString> chosen = choice.Choose();
    QVERIFY(!asked);
    QCOMPARE(seen.objectName, QStringLiteral("SaveDialog1"));
    QCOMPARE(seen.title, QStringLiteral("Save file as"));
    QCOMPARE(seen.titleOnScreen, QStringLiteral("Save file as"));
    QCOMPARE(seen.shownFilter, QStringLiteral("All files (*.*)"));
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(seen.defaultSuffix, QString());
    QVERIFY(!seen.confirmsOverwrite);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, existing);
  }

  void pdfDialogAddsItsSuffixAndAsksBeforeReplacing() {
    const QString existing = folder.filePath(QStringLiteral("bericht.pdf"));
    Touch(existing);
    FileChoice choice(parent.get(), PdfDialogSetup());
    SeenDialog seen;
    QString question;
    OnDialog(seen, [&](QFileDialog& dialog) {
      // Must be set up before the typing, because the question opens while the Return key is still
      // being handled.
      WhenModalShown([&question](QWidget& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        QVERIFY(box != nullptr);
        question = box->text();
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      });
      // The typed name lacks the suffix. The dialog turns "bericht" into "bericht.pdf", which
      // exists, so the question about replacing it has to follow.
      TypeAndConfirm(dialog, folder.filePath(QStringLiteral("bericht")));
    });
    const std::optional<QString> chosen = choice.Choose();
    QCOMPARE(seen.objectName, QStringLiteral("SaveDialogPdf"));
    QCOMPARE(seen.title, QStringLiteral("Save profile as PDF"));
    QCOMPARE(seen.shownFilter, QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(seen.defaultSuffix, QStringLiteral("pdf"));
    QVERIFY(seen.confirmsOverwrite);
    // The question names the file that will really be written.
    QVERIFY2(question.contains(QStringLiteral("bericht.pdf")), qPrintable(question));
    QCOMPARE(chosen, std::optional<QString>(existing));
  }

  void eachDialogOpensOnThePathItLastReturned() {
    const QString first = folder.filePath(QStringLiteral("a.txt"));
    Touch(first);
    // The folder must exist for the save dialog to accept a path inside it; the file "b" itself
    // need not.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("saved")));
    const QString saved = folder.filePath(QStringLiteral("saved/b"));
    FileChoice open(parent.get(), OpenDialogSetup());
    FileChoice save(parent.get(), SaveDialogSetup());
    // One record serves all the openings below, as OnDialog overwrites every field each time.
    SeenDialog seen;

    OnDialog(seen, [&](QFileDialog& dialog) { TypeAndConfirm(dialog, first); });
    QCOMPARE(open.Choose(), std::optional<QString>(first));

    // Opened again: on the last file and its folder; Enter takes it.
    OnDialog(seen,
             [](QFileDialog& dialog) { QTest::keyClick(&FileNameEdit(dialog), Qt::Key_Return); });
    QCOMPARE(open.Choose(), std::optional<QString>(first));
    QCOMPARE(seen.directory, folder.path());
    QCOMPARE(seen.fileName, QStringLiteral("a.txt"));

    // The save dialog has its own memory.
    OnDialog(seen, [&](QFileDialog& dialog) { TypeAndConfirm(dialog, saved); });
    QCOMPARE(save.Choose(), std::optional<QString>(saved));

    // Cancelling returns nothing and forgets nothing.
    OnDialog(seen, [](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(open.Choose(), std::nullopt);
    QCOMPARE(seen.directory, folder.path());
    // The dialog is opened once more after being cancelled, because only this opening can show
    // whether the cancelling lost the remembered path.
    OnDialog(seen, [](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(open.Choose(), std::nullopt);
    QCOMPARE(seen.directory, folder.path());
    QCOMPARE(seen.fileName, QStringLiteral("a.txt"));
    // The open dialog was used several times in between, yet the save dialog must still start at
    // "saved" with "b".
    OnDialog(seen, [](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(save.Choose(), std::nullopt);
    QCOMPARE(seen.directory, folder.filePath(QStringLiteral("saved")));
    QCOMPARE(seen.fileName, QStringLiteral("b"));
  }

  void queuedAnswersStandInForTheOperator() {
    FileChoice open(parent.get(), OpenDialogSetup());
    FileChoice save(parent.get(), SaveDialogSetup());
    const QString norms = folder.filePath(QStringLiteral("norms.txt"));
    // Queued names are handed out in the order they were set, across both objects: the open dialog
    // gets the path, and the save dialog gets nullopt, which stands for cancelling.
    FileChoice::SetNextFileName(norms);
    FileChoice::SetNextFileName(std::nullopt);
    QCOMPARE(open.Choose(), std::optional<QString>(norms));
    QCOMPARE(save.Choose(), std::nullopt);
    // Each request is recorded with its kind even though no dialog opens, so the order of the
    // calls can be checked.
    QCOMPARE(FileChoice::TakeRequests(),
             (QList<FileDialogKind>{FileDialogKind::Open, FileDialogKind::Save}));
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    QVERIFY(parent->findChildren<QFileDialog*>().isEmpty());
  }

 private:
  // Lives as long as the test object, so files pile up from one test to the next. The open dialog
  // test expects exactly two names and therefore has to run before the tests that create others;
  // Qt Test runs the slots in the order they are declared.
  QTemporaryDir folder;
  QString startFolder;
  std::unique_ptr<QWidget> parent;
};

// Supplies main() with a QApplication. The .moc file is included because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(FileChoiceTest)
#include "file_choice_test.moc"
