/*
 * Checks what happens when a command throws: how the message becomes the box's text, and what each
 * answer does to the program. Most tests queue an answer with MessageBoxes::SetNextAnswer, let the
 * command fail and read back the recorded box with TakeAnsweredBoxes. One test lets the real box
 * open and drives it through WhenModalShown, which has to be set up before the command because the
 * box blocks inside it. Answers that end the program are tried in a child process, so that the
 * test run itself lives on.
 */
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <new>
#include <stdexcept>

#include "app/application_setup.h"
#include "app/error_guard.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "model/tiral_error.h"
#include "window_harness.h"

namespace {

// Starts with two line breaks, so the message stands alone on the first line. The child program
// relies on this when it prints just the text up to the first line break.
const QString kAdvice = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");

}  // namespace

// A failing command shows the error box; OK goes on with the state as the command left it,
// anything else ends the program at once.
class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() {
    // An answer left in the queue means that an expected box never came, and it could be taken by
    // a box in a later test.
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    harness.Close();
  }

  // A full stop is added unless the message already ends with one: "Disk Full." stays as it is,
  // while the row ending in "integer" gets one. An empty message gets none, so its text is the
  // advice alone.
  void errorText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("full stop added") << "Invalid floating point operation"
                                     << "Invalid floating point operation." + kAdvice;
    QTest::newRow("full stop kept") << "Disk Full."
                                    << "Disk Full." + kAdvice;
    QTest::newRow("other end") << "\"abc\" is an invalid integer"
                               << "\"abc\" is an invalid integer." + kAdvice;
    QTest::newRow("empty message") << "" << kAdvice;
  }
  void errorText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(MessageBoxes::ErrorText(message), text);
  }

  void failedComputationGoesOnAfterOk() {
    // The answers are chosen so that all six scales come to the same sum. Values without any
    // spread have no correlation, since its formula divides zero by zero, and that is the failure
    // wanted here.
    harness.AnswerSheet(QStringLiteral("StringGridSE"), kEqualScaleSums);
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    // Tab moves the focus from the tab bar into the page, which starts the computation. The box is
    // answered within this call, so the answer must be queued beforehand.
    QTest::keyClick(&harness.Tabs(), Qt::Key_Tab);

    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QStringLiteral("TIRAL"));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].text, "Invalid floating point operation." + kAdvice);
    QCOMPARE(boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(boxes[0].defaultButton, QMessageBox::Ok);
    QCOMPARE(boxes[0].escapeButton, QMessageBox::Cancel);
    VerifyStateAfterFailedComputation();

    // The window still works.
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    // Taking the boxes above also emptied the record, so this second failure must again count as
    // exactly one box.
    harness.Form().TabSheetProfilEnter();
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), 1);
    harness.ClickTab(QStringLiteral("TabSheetFE"));
    harness.ClickCell(QStringLiteral("StringGridFE"), 2, 1);
    // The click on column 2 of item 1 must reach the model as the value 4, which shows that input
    // is still processed after two failures.
    QCOMPARE(FEINT[1], 4);
  }

  void realErrorBoxOkGoesOn() {
    for (int item = 1; item <= 36; ++item) {
      // Items count from 1 and the array from 0: item 1 reads element 0 and item 36 reads element
      // 35.
      harness.Form().StringGridSESelectCell(
          AnswerColumn(kEqualScaleSums[static_cast<std::size_t>(item - 1)]), item);
    }
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool okIsDefault = false;
    bool cancelIsEscape = false;
    // No answer is queued, so the real box opens. The callback copies its properties into the
    // locals above, because the box is closed by the time TabSheetProfilEnter returns and the
    // comparisons run.
    WhenModalShown([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      QVERIFY(box != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(box, kStateTimeout));
      title = TitleOnScreen(*box);
      text = box->text();
      icon = box->icon();
      okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
      cancelIsEscape = box->escapeButton() == box->button(QMessageBox::Cancel);
      QVERIFY(AwaitActive(*box));
      // Enter takes the default button.
      QTest::keyClick(box, Qt::Key_Return);
    });
    harness.Form().TabSheetProfilEnter();
    QCOMPARE(title, QStringLiteral("TIRAL"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(text, "Invalid floating point operation." + kAdvice);
    QVERIFY(okIsDefault);
    QVERIFY(cancelIsEscape);
    VerifyStateAfterFailedComputation();
  }

  void everyExceptionReachesTheBox_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("program error") << "tiral"
                                   << "File not found." + kAdvice;
    // This text is what() of the exception. The C++ standard leaves the wording to the library, so
    // the row holds for libraries that return the class name.
    QTest::newRow("out of memory") << "bad_alloc"
                                   << "std::bad_alloc." + kAdvice;
    QTest::newRow("other standard exception") << "runtime"
                                              << "Disk Full." + kAdvice;
    // A thrown int carries no message, so the box shows the advice alone, just as for an empty
    // message.
    QTest::newRow("not a standard exception") << "int" << kAdvice;
  }
  void everyExceptionReachesTheBox() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    // The lambda throws in every case, with 42 for the kind "int". If RunGuarded let an exception
    // through, the checks below would not be reached.
    RunGuarded(&harness.Form(), [&] {
      if (kind == QLatin1String("tiral")) {
        throw TiralError("File not found");
      }
      if (kind == QLatin1String("bad_alloc")) {
        throw std::bad_alloc();
      }
      if (kind == QLatin1String("runtime")) {
        throw std::runtime_error("Disk Full.");
      }
      throw 42;
    });
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
  }

  void answersOtherThanOkEndTheProgram_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("OK") << "ok" << 0;
    QTest::newRow("Cancel") << "cancel" << MessageBoxes::kKilledExitCode;
    QTest::newRow("Esc") << "escape" << MessageBoxes::kKilledExitCode;
    QTest::newRow("closing the box") << "close" << MessageBoxes::kKilledExitCode;
  }
  void answersOtherThanOkEndTheProgram() {
    QFETCH(QString, answer);
    QFETCH(int, exitCode);
    QProcess child;
    // Keeps error output apart from standard output, which is searched for the "box:" and
    // "survived" lines below.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(ERROR_BOX_CHILD), {answer});
    QVERIFY(child.waitForStarted());
    if (!child.waitForFinished(2 * kStateTimeout)) {
      // Ends a hanging child and waits for it, so that it does not outlive the failed test.
      child.kill();
      child.waitForFinished();
      QFAIL("the program did not end");
    }
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    // Comes before the exit code check, because the exit code means something only after a normal
    // exit, not after a crash.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit,
             qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
    // The box really showed, then the program ended there or went on.
    QVERIFY2(output.contains(QStringLiteral("box: Invalid floating point operation.")),
             qPrintable(output));
    QCOMPARE(child.exitCode(), exitCode);
    // The child prints "survived" after the failed command has returned, so the word must appear
    // for OK with exit code 0 and be absent for the three other answers.
    QCOMPARE(output.contains(QStringLiteral("survived")), exitCode == 0);
  }

 private:
  // Steps before the correlation stand; the two result fields keep their text.
  void VerifyStateAfterFailedComputation() const {
    StringGrid& items = harness.Grid(QStringLiteral("StringGridPSEFE"));
    StringGrid& seBands = harness.Grid(QStringLiteral("StringGridPSE"));
    for (int item = 1; item <= 36; ++item) {
      QCOMPARE(items.CellText(2, item),
               QString::number(kEqualScaleSums[static_cast<std::size_t>(item - 1)]));
    }
    // Each scale sums to 22 and has its mark in column 5, so both the sums and the drawing of the
    // bands were finished before the failure.
    for (int scale = 1; scale <= 6; ++scale) {
      QCOMPARE(SEPINT[scale], 22);
      QCOMPARE(seBands.CellText(5, scale), QStringLiteral("X"));
    }
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), QStringLiteral("0.0"));
    QCOMPARE(harness.Field(QStringLiteral("UebereinstimmungSEFE")).text(), QStringLiteral("0"));
    QVERIFY(harness.Form().isVisible());
  }

  WindowHarness harness;
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
