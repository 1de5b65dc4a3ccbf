/*
 * Runs the real main window and checks when closing it raises the question about unsaved answers,
 * what each reply leads to, and that real keyboard and mouse input reaches the same question. A
 * fresh window is opened before each data row and closed after it. Replies to message boxes and
 * file dialogs are queued before the action that raises them, because the action takes them while
 * it runs. Afterwards the tests take the record of answered boxes and compare it with what should
 * have been shown.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "window_harness.h"

// Step names the class in its signature, so the name has to be known before the class is defined.
class CloseQuestionTest;

namespace {

const QString kQuestion = QStringLiteral(
    "Die Antworten wurden ge\u00e4ndert und sind noch nicht gespeichert.\n"
    "Sollen sie vor dem Schlie\u00dfen gespeichert werden?");

// What happens before the window is closed.
using Step = std::function<void(CloseQuestionTest&)>;

}  // namespace

// Lets a Step travel through the test data table. It has to stand at global scope, ahead of the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Step)

// Closing the window over answers that were neither saved nor loaded asks once whether to save
// them; nothing else is ever asked.
class CloseQuestionTest : public QObject {
  Q_OBJECT

 public:
  // The name is the action's object name. The lookup result is used unchecked, so it must name an
  // existing action.
  void Trigger(const QString& name) const { harness.Form().findChild<QAction*>(name)->trigger(); }
  void Load(const QByteArray& content) const {
    harness.OpenProfile(WriteFile(folder, QStringLiteral("loaded.txt"), content));
  }
  // The column decides the value: a click in column 2 stores 4 and one in column 3 stores 3.
  void Answer(int column, int row) const {
    harness.ClickCell(QStringLiteral("StringGridFE"), column, row);
  }

 private slots:
  void initTestCase() {
    SetUpApplication();
    // A closed test window must not end the application the tests run in.
    QApplication::setQuitOnLastWindowClosed(false);
    // A failure here keeps all the tests from running, since they write their files into this
    // folder.
    QVERIFY(folder.isValid());
  }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() {
    // An answer still queued means that a box or dialog the test counted on never opened, so a
    // test fails here even if its own checks passed.
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    harness.Close();
  }

  void unchangedAnswersCloseWithoutAQuestion_data() {
    QTest::addColumn<Step>("before");
    QTest::newRow("fresh start") << Step([](CloseQuestionTest&) {});
    // The file name is queued before the action is triggered, because the save dialog asks for it
    // during the trigger.
    QTest::newRow("saved") << Step([](CloseQuestionTest& test) {
      test.Answer(2, 7);
      FileChoice::SetNextFileName(test.folder.filePath(QStringLiteral("saved.txt")));
      test.Trigger(QStringLiteral("Profilspeichern"));
    });
    // Loading replaces the clicked answer. The later check for no boxes also shows that loading
    // over a changed answer raises none.
    QTest::newRow("loaded") << Step([](CloseQuestionTest& test) {
      test.Answer(2, 7);
      test.Load(QByteArray("3\r\n").repeated(72));
    });
    // Row 36 goes from the loaded 3 to another value and back to 3. This passes only if the
    // answers are compared with the loaded ones; a flag set by the first click would not do.
    QTest::newRow("changed and changed back") << Step([](CloseQuestionTest& test) {
      test.Load(QByteArray("3\r\n").repeated(72));
      test.Answer(5, 36);
      test.Answer(3, 36);
    });
    QTest::newRow("profile computed") << Step([](CloseQuestionTest& test) {
      test.harness.OpenProfile(ExampleFile(QStringLiteral("profil.txt")));
      test.harness.Form().TabSheetProfilEnter();
    });
  }
  void unchangedAnswersCloseWithoutAQuestion() {
    QFETCH(Step, before);
    // The steps are lambdas written inside the class, which is why they may use its private folder
    // and harness.
    before(*this);
    QVERIFY(harness.Form().close());
    QVERIFY(!harness.Form().isVisible());
    // Nothing was taken earlier, so an empty list covers boxes raised by the step as well as by
    // closing.
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
  }

  void changedAnswersAskOnce_data() {
    QTest::addColumn<Step>("change");
    // Counts the boxes the step raises by itself, before the window is closed.
    QTest::addColumn<int>("errorBoxes");
    QTest::newRow("answer chosen") << Step([](CloseQuestionTest& test) { test.Answer(2, 7); }) << 0;
    QTest::newRow("answer chosen after a save") << Step([](CloseQuestionTest& test) {
      FileChoice::SetNextFileName(test.folder.filePath(QStringLiteral("saved.txt")));
      test.Trigger(QStringLiteral("Profilspeichern"));
      test.Answer(5, 36);
    }) << 0;
    // Only the marks change: the preset already set every value to 2.
    QTest::newRow("Neues Profil") << Step([](CloseQuestionTest& test) {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
      test.Trigger(QStringLiteral("Neu"));
    }) << 1;
    // The load breaks off at the 41st line, after 40 valid values. The answers then match neither
    // the start nor a complete file, so closing must still ask.
    QTest::newRow("load stopped half-way") << Step([](CloseQuestionTest& test) {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
      test.Load(QByteArray("4\r\n").repeated(40) + "x\r\n");
    }) << 1;
  }
  void changedAnswersAskOnce() {
    QFETCH(Step, change);
    QFETCH(int, errorBoxes);
    change(*this);
    // Taking the boxes also empties the record, so the count after closing holds the question
    // alone.
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), errorBoxes);

    MessageBoxes::SetNextAnswer(QMessageBox::Discard);
    QVERIFY(harness.Form().close());
    QVERIFY(!harness.Form().isVisible());
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QStringLiteral("TIRAL"));
    QCOMPARE(boxes[0].text, kQuestion);
    QCOMPARE(boxes[0].icon, QMessageBox::Question);
    QCOMPARE(boxes[0].buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Enter saves and Escape keeps the window open, so neither key throws answers away.
    QCOMPARE(boxes[0].defaultButton, QMessageBox::Save);
    QCOMPARE(boxes[0].escapeButton, QMessageBox::Cancel);
  }

  void answersToTheQuestion_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // A name is the file chosen and an empty optional is a cancelled dialog. "unused" is queued
    // only to show that the dialog is not opened.
    QTest::addColumn<std::optional<QString>>("saveAs");  // the save dialog's answer, if asked
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("error");  // the first line of an error box, if one shows
    QTest::newRow("Speichern") << QMessageBox::Save << std::optional<QString>("saved.txt") << true
                               << "";
    QTest::newRow("Speichern, save dialog cancelled")
        << QMessageBox::Save << std::optional<QString>() << false << "";
    // The folder "missing" is never created, so the file cannot be written. The window must then
    // stay open after the error box.
    QTest::newRow("Speichern, save fails")
        << QMessageBox::Save << std::optional<QString>("missing/saved.txt") << false
        << "Invalid filename.";
    QTest::newRow("Verwerfen") << QMessageBox::Discard << std::optional<QString>("unused") << true
                               << "";
    QTest::newRow("Abbrechen") << QMessageBox::Cancel << std::optional<QString>("unused") << false
                               << "";
  }
  void answersToTheQuestion() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(std::optional<QString>, saveAs);
    QFETCH(bool, closed);
    QFETCH(QString, error);
    Answer(2, 7);
    const std::optional<QString> path =
        saveAs ? std::optional<QString>(folder.filePath(*saveAs)) : std::nullopt;
    MessageBoxes::SetNextAnswer(answer);
    FileChoice::SetNextFileName(path);
    // Answers are used in the order they are queued, so this one goes to the error box that
    // follows the question.
    if (!error.isEmpty()) {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    }

    QCOMPARE(harness.Form().close(), closed);
    QCOMPARE(harness.Form().isVisible(), !closed);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), error.isEmpty() ? 1 : 2);
    QCOMPARE(boxes[0].text, kQuestion);
    if (!error.isEmpty()) {
      QCOMPARE(boxes[1].icon, QMessageBox::Critical);
      QCOMPARE(boxes[1].text.section(u'\n', 0, 0), error);
    }
    // Only Speichern opens the save dialog.
    const bool asked = answer == QMessageBox::Save;
    QCOMPARE(FileChoice::TakeRequests(),
             asked ? QList<FileDialogKind>{FileDialogKind::Save} : QList<FileDialogKind>{});
    // The "unused" name is still queued in these rows; without taking it, the check in cleanup()
    // would fail.
    if (!asked) {
      FileChoice::TakePendingFileNames();
    }
    // The click in row 7 turns up as the 43rd of 72 lines: 42 untouched values of 2, the 4, then
    // 29 more.
    if (answer == QMessageBox::Save && closed) {
      QFile saved(*path);
      QVERIFY(saved.open(QIODevice::ReadOnly));
      QCOMPARE(saved.readAll(),
               QByteArray("2\r\n").repeated(42) + "4\r\n" + QByteArray("2\r\n").repeated(29));
    }
    if (!closed) {
      // The window stays as it was and asks again on the next try.
      QCOMPARE(FEINT[7], 4);
      // A refused close must not mark the answers as saved, so a second attempt raises exactly one
      // new question.
      MessageBoxes::SetNextAnswer(QMessageBox::Discard);
      QVERIFY(harness.Form().close());
      QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), 1);
    }
  }

  // The title bar's close button, Alt+F4 and Ctrl+Q, given as real X input, all ask.
  void everyWayOfClosingAsks_data() {
    // "title bar" is a keyword that Close() tests for; other values are passed on as key names.
    QTest::addColumn<QString>("way");
    QTest::newRow("title bar") << "title bar";
    QTest::newRow("Alt+F4") << "alt+F4";
    QTest::newRow("Ctrl+Q") << "ctrl+q";
  }
  void everyWayOfClosingAsks() {
    QFETCH(QString, way);
    TFormTIRAL& form = harness.Form();
    Answer(2, 7);
    MessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    QVERIFY(CloseAndAwaitQuestion(way));
    QVERIFY(form.isVisible());
    // The question box took the activation. The next real input reaches the window only once it is
    // active again.
    QVERIFY(AwaitActive(form));

    MessageBoxes::SetNextAnswer(QMessageBox::Discard);
    QVERIFY(CloseAndAwaitQuestion(way));
    // The helper returns as soon as the queued answer is used, which may be before the window has
    // been hidden, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kStateTimeout);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, kQuestion);
    QCOMPARE(boxes[1].text, kQuestion);
  }

  // The real box: its German buttons, and the window usable again after Abbrechen.
  void realQuestionBox() {
    TFormTIRAL& form = harness.Form();
    Answer(2, 7);
    QStringList buttons;
    QString defaultButton;
    // Registered before close(), which does not return until the box is dismissed. No answer is
    // queued here, so the real box appears.
    WhenModalShown([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      QVERIFY(box != nullptr);
      QVERIFY(AwaitActive(*box));
      for (const QMessageBox::StandardButton button :
           {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
        buttons << box->button(button)->text();
      }
      defaultButton = box->defaultButton()->text();
      QVERIFY(RealKeys(*box, QStringLiteral("Escape")));
    });
    QVERIFY(!form.close());
    QCOMPARE(buttons, (QStringList{"Speichern", "Verwerfen", "Abbrechen"}));
    QCOMPARE(defaultButton, QStringLiteral("Speichern"));
    QVERIFY(form.isVisible());
    QVERIFY(AwaitActive(form));
    QCOMPARE(FEINT[7], 4);
  }

 private:
  // Gives the real input and waits until the question is asked; if it never is, says what the
  // screen held, as that input passes through the window manager.
  bool CloseAndAwaitQuestion(const QString& way) const {
    if (!Close(way)) {
      return false;
    }
    // The queue running empty is the sign that the question came up. The caller must therefore
    // queue one answer first; with none queued this would succeed at once.
    if (QTest::qWaitFor([] { return MessageBoxes::PendingAnswers() == 0; }, kStateTimeout)) {
      return true;
    }
    qWarning("no question after %s:\n%s", qPrintable(way), qPrintable(ScreenState()));
    return false;
  }

  // Alt+F4 and the close button are the window manager's: they act on the window it holds
  // active, which real input waits for.
  bool Close(const QString& way) const {
    const TFormTIRAL& form = harness.Form();
    if (way != QLatin1String("title bar")) {
      return RealKeys(form, way);
    }
    // The close button sits at the right end of the title bar in the window manager's theme.
    const QRect frame = form.frameGeometry();
    // The frame includes the title bar and the geometry does not, so the difference of their tops
    // is its height. With tops at 100 and 124 the height is 24 and the click lands at 112, which
    // is -12 in window coordinates.
    const int titleHeight = form.geometry().top() - frame.top();
    constexpr int kCloseButtonFromRight = 10;
    return RealClick(form, form.mapFromGlobal(QPoint(frame.right() - kCloseButtonFromRight,
                                                     frame.top() + titleHeight / 2)));
  }

  QTemporaryDir folder;
  WindowHarness harness;
};

// Creates the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CloseQuestionTest)
#include "close_question_test.moc"
