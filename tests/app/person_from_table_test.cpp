/*
 * Checks that opening one person from survey tables fills the answer sheets, by menu and at
 * program start, and that a cancel or a failure leaves them at their presets. Small readers of its
 * own parse the example forms, so a mistake in the program's table reader is not repeated in the
 * expected answers. A test queues file names, choices and box answers, or sets a handler for the
 * modal dialog, before it triggers the command or shows the window. Then it compares the globals
 * SEINT and FEINT, the grid and the recorded source of the answers.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/person_chooser.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/file_sources.h"
#include "model/globals.h"
#include "window_harness.h"
#ifdef TIRAL_TEST_SAV
#include "sav_table.h"
#endif

namespace {

// The answers of a person in the two example forms, read here apart from the program: the
// self-assessments hold the id and 36 values; the external ones the id, the rater and 36.
struct Answers {
  // Index 0 holds item 1, while the program's SEINT and FEINT begin at index 1.
  std::array<int, 36> se{};
  std::array<int, 36> fe{};
};

// Gives the fields of the first line whose first field is the id, or an empty list when the file
// cannot be opened or has no such line. It splits at every comma and knows no quotes, so a quoted
// comma in an example form would shift the fields behind it.
QStringList RowOf(const QString& form, const QString& id) {
  QFile file(ExampleFile(form));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  for (const QByteArray& line : file.readAll().split('\n')) {
    // trimmed also drops the carriage return that Windows line ends leave behind after the split
    // at the newline.
    const QStringList fields = QString::fromUtf8(line).trimmed().split(u',');
    if (fields.front() == id) {
      return fields;
    }
  }
  return {};
}

Answers ExampleAnswers(const QString& id) {
  Answers answers;
  const QStringList self = RowOf(QStringLiteral("selbst.csv"), id);
  const QStringList other = RowOf(QStringLiteral("fremd.csv"), id);
  for (int item = 1; item <= 36; ++item) {
    // The id is field 0, so item 1 is field 1 here and, behind the rater, field 2 in the external
    // form. value gives an empty string past the end, so an id that is not found yields zeros
    // instead of a read out of range.
    answers.se[static_cast<std::size_t>(item - 1)] = self.value(item).toInt();
    answers.fe[static_cast<std::size_t>(item - 1)] = other.value(item + 1).toInt();
  }
  return answers;
}

// The raters of a person in the example of several raters, read here apart from the program:
// each row the id, the perspective and 36 values, in the order of the file.
struct ExampleRater {
  long line = 0;
  QString perspective;
  std::array<int, 36> fe{};
};

// Collects the person's rows in file order, so the entry at index 0 is rater 1. A file that cannot
// be opened gives an empty list, which the callers notice by their checks of the size.
QList<ExampleRater> ExampleRaters(const QString& id) {
  QList<ExampleRater> raters;
  QFile file(ExampleFile(QStringLiteral("fremd-mehrere.csv")));
  if (!file.open(QIODevice::ReadOnly)) {
    return raters;
  }
  long line = 0;
  for (const QByteArray& text : file.readAll().split('\n')) {
    // Counted before the row is looked at, so that lines passed over count as well.
    ++line;
    const QStringList fields = QString::fromUtf8(text).trimmed().split(u';');
    // 38 fields are the id, the perspective and 36 answers; a shorter line, such as the empty
    // piece after the last newline, is passed over.
    if (fields.size() == 38 && fields.front() == id) {
      ExampleRater rater{line, fields[1], {}};
      for (int item = 1; item <= 36; ++item) {
        // Item 1 is field 2 and item 36 is field 37.
        rater.fe[static_cast<std::size_t>(item - 1)] = fields[item + 1].toInt();
      }
      raters.append(rater);
    }
  }
  return raters;
}

// The person of the command line among the two forms, with several raters.
StartFiles RatersAtStart(const QString& id, std::optional<int> rater, bool raters = true) {
  // The rater is counted from 1; without one, the window asks. When raters is false the
  // perspective column stays unset as well, as on a command line that knows nothing of several
  // raters.
  InputOptions forms;
  forms.selfPath = ExampleFile(QStringLiteral("selbst.csv")).toStdString();
  forms.otherPath = ExampleFile(QStringLiteral("fremd-mehrere.csv")).toStdString();
  forms.idColumn = "Kennung";
  forms.raters = raters;
  if (raters) {
    forms.perspectiveColumn = "Perspektive";
  }
  StartFiles files;
  files.person = StartPerson{forms, id.toStdString(), rater};
  return files;
}

// The end of the text in an error box, below the reason. Tests append it to the expected message
// to compare the text up to its last character.
const QString kError = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");

}  // namespace

// "Person aus &Tabelle öffnen" and --person: one person of a survey export replaces the
// sheets, as a profile file does.
class PersonFromTableTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  // Runs after each test function and each data row. A queued choice still present here means that
  // the dialog it was meant for did not appear.
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    QCOMPARE(PersonChooser::PendingChoices(), 0);
    QCOMPARE(PersonChooser::PendingRaters(), 0);
    harness.Close();
  }

  void menuOpensThePersonChosen() {
    QVERIFY(harness.Open());
    // Both choices are queued before the trigger, because the command asks for them while it runs.
    FileChoice::SetNextFileName(ExampleFile(QStringLiteral("umfrage.csv")));
    PersonChooser::SetNextChoice(PersonChoice{"Kennung", "T03"});
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QCOMPARE(FileChoice::TakeRequests(), QList<FileDialogKind>{FileDialogKind::Open});
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    // The survey table holds the same answers for T03 as the two example forms, so the forms can
    // serve as the expectation.
    ExpectSheets(ExampleAnswers(QStringLiteral("T03")));
    // Where the answers stand, for the report, as long as they are still these.
    const std::optional<AnswerSource> source = SourceOfAnswers();
    QVERIFY(source.has_value());
    QCOMPARE(source->id, std::string("T03"));
    QCOMPARE(source->rows.size(), std::size_t{1});
    QCOMPARE(source->rows[0].file, std::string("umfrage.csv"));
    QCOMPARE(source->rows[0].line, 4L);
    // Opened answers are no unsaved work; a changed one is.
    QVERIFY(harness.Form().FormCloseQuery());
    // A single click on item 1 is enough to drop the source, since the sheets may then differ from
    // the row in the table.
    harness.ClickCell(QStringLiteral("StringGridFE"), 2, 1);
    QVERIFY(!SourceOfAnswers().has_value());
    // Now closing asks about unsaved work, and Cancel makes FormCloseQuery return false. The
    // earlier call had no answer queued because no question was due.
    MessageBoxes::SetNextAnswer(QMessageBox::Cancel);
    QVERIFY(!harness.Form().FormCloseQuery());
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), 1);
  }

  void savingMakesTheProfileFileTheSource() {
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(ExampleFile(QStringLiteral("umfrage.csv")));
    PersonChooser::SetNextChoice(PersonChoice{"Kennung", "T05"});
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("T05.txt"));
    FileChoice::SetNextFileName(path);
    Trigger(QStringLiteral("Profilspeichern"));
    // Once saved, the profile file stands as the source, named without its folder, and closing
    // needs no question.
    QCOMPARE(SourceOfAnswers()->profileFile, std::optional<std::string>("T05.txt"));
    QVERIFY(harness.Form().FormCloseQuery());
  }

  void cancellingEitherDialogChangesNothing_data() {
    QTest::addColumn<bool>("tableChosen");
    QTest::newRow("file dialog") << false;
    QTest::newRow("person dialog") << true;
  }
  void cancellingEitherDialogChangesNothing() {
    QFETCH(bool, tableChosen);
    QVERIFY(harness.Open());
    if (tableChosen) {
      FileChoice::SetNextFileName(ExampleFile(QStringLiteral("umfrage.csv")));
      // An empty optional stands for Cancel, here in the person dialog and below in the file
      // dialog.
      PersonChooser::SetNextChoice(std::nullopt);
    } else {
      FileChoice::SetNextFileName(std::nullopt);
    }
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    // 2 is the preset of an untouched sheet, which carries no mark. An opened person would leave
    // an X in the row even if the answer were 2, so both are checked.
    QCOMPARE(FEINT[1], 2);
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 1), QString());
  }

  void personThatCannotBeOpenedLeavesTheSheets_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown id") << "umfrage.csv"
                                << "T99"
                                << "No person \"T99\" in umfrage.csv.";
    // A file that can be read but has no answer columns; the message has to tell how such columns
    // may be named.
    QTest::newRow("no answers") << "items.txt"
                                << "T01"
                                << "line 1: the header row names no answer columns (SE1..SE36 "
                                   "and FE1..FE36, also written se_01, FE.36 or SE 7) and has no "
                                   "column \"Kennung\" followed by 72 answer columns, separated "
                                   "by comma, semicolon or tab; name other answer columns with "
                                   "--se-columns and --fe-columns (e.g. --se-columns "
                                   "\"SE01_{n:02}\").";
  }
  void personThatCannotBeOpenedLeavesTheSheets() {
    QFETCH(QString, table);
    QFETCH(QString, id);
    QFETCH(QString, message);
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(ExampleFile(table));
    // The choice is queued as if the dialog had returned it, so an id that is in no row still
    // reaches the code that opens the person.
    PersonChooser::SetNextChoice(PersonChoice{"Kennung", id.toStdString()});
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    // Only the end is compared, so the box may put something before the reason.
    QVERIFY2(boxes[0].text.endsWith(message + kError), qPrintable(boxes[0].text));
    QCOMPARE(FEINT[1], 2);
    QCOMPARE(harness.Marks(QStringLiteral("StringGridSE"), 1), QString());
  }

  // The real dialog, by keyboard alone: it starts on the column called Kennung, typing
  // filters, the arrow keys move in the list from the filter field, Return opens.
  void realDialogWorksByKeyboard() {
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(ExampleFile(QStringLiteral("umfrage.csv")));
    QString column;
    QStringList shown;
    QString count;
    QString chosen;
    // Runs while the trigger waits for the dialog. The findings go into the variables above and
    // are compared after the dialog has closed, since a failed check in here ends only the lambda.
    WhenModalShown([&](QWidget& modal) {
      auto* dialog = qobject_cast<QDialog*>(&modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Person aus Tabelle \u00f6ffnen"));
      column = dialog->findChild<QComboBox*>(QStringLiteral("PersonIdColumn"))->currentText();
      auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("PersonFilter"));
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("PersonList"));
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), filter, kStateTimeout);
      // The filter ignores case, and the ids T01 to T06 all contain t0, so the arrow keys still
      // have the whole list: from T01 down to T02 and T03, then up to T02.
      QTest::keyClicks(filter, QStringLiteral("t0"));
      QTest::keyClick(filter, Qt::Key_Down);
      QTest::keyClick(filter, Qt::Key_Down);
      QTest::keyClick(filter, Qt::Key_Up);
      chosen = list->currentItem()->text();
      // The filter is now t04, which hides T02, selected until here. Return must open the one
      // person still shown, not the earlier selection.
      QTest::keyClicks(filter, QStringLiteral("4"));
      for (int row = 0; row < list->count(); ++row) {
        // Filtered rows stay in the list and are merely hidden, so the list's count would still be
        // six.
        if (!list->item(row)->isHidden()) {
          shown << list->item(row)->text();
        }
      }
      count = dialog->findChild<QLabel*>(QStringLiteral("PersonCount"))->text();
      QTest::keyClick(filter, Qt::Key_Return);
    });
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QCOMPARE(column, QStringLiteral("Kennung"));
    QCOMPARE(chosen, QStringLiteral("T02"));
    QCOMPARE(shown, QStringList{QStringLiteral("T04")});
    QCOMPARE(count, QStringLiteral("1 von 6 Personen"));
    ExpectSheets(ExampleAnswers(QStringLiteral("T04")));
  }

  // Another column as the id: the list follows it, and the choice names that column.
  void realDialogTakesAnotherIdColumn() {
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(ExampleFile(QStringLiteral("umfrage.csv")));
    QStringList ids;
    WhenModalShown([&](QWidget& modal) {
      auto* combo = modal.findChild<QComboBox*>(QStringLiteral("PersonIdColumn"));
      combo->setCurrentIndex(combo->findText(QStringLiteral("Zeitstempel")));
      // The ids are read after the column has changed, so they must be the time stamps and no
      // longer the values of Kennung.
      ids = ListedThenThirdOpened(modal);
    });
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QCOMPARE(ids.size(), 6);
    QCOMPARE(ids.front(), QStringLiteral("2024-05-02 10:15"));
    // The third time stamp is in the row of T03, so the answers are those of T03, while the source
    // keeps the time stamp as the id.
    ExpectSheets(ExampleAnswers(QStringLiteral("T03")));
    QCOMPARE(SourceOfAnswers()->id, std::string("2024-05-04 10:17"));
  }

  // A table saved by a Windows program: the dialog reads it as Windows-1252 from the start,
  // says so, and the person opens with the id as it was meant.
  void realDialogReadsAWindowsTable() {
    QTemporaryDir folder;
    QFile example(ExampleFile(QStringLiteral("umfrage.csv")));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QString path = folder.filePath(QStringLiteral("excel.csv"));
    QFile windows(path);
    QVERIFY(windows.open(QIODevice::WriteOnly));
    windows.write(example.readAll().replace(";T03;", ";M\xFCller;"));
    // Closed before the dialog opens the file, so that no buffered bytes are missing from it.
    windows.close();
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(path);
    QString encoding;
    QStringList ids;
    WhenModalShown([&](QWidget& modal) {
      encoding = modal.findChild<QComboBox*>(QStringLiteral("PersonEncoding"))->currentText();
      ids = ListedThenThirdOpened(modal);
    });
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QCOMPARE(encoding, QStringLiteral("Windows-1252"));
    // value gives an empty string when the list is too short, so the comparison fails without
    // reading past its end.
    QCOMPARE(ids.value(2), QStringLiteral("M\u00fcller"));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    ExpectSheets(ExampleAnswers(QStringLiteral("T03")));
    // The source holds the decoded id, not the single byte of the file.
    QCOMPARE(SourceOfAnswers()->id, std::string("M\u00fcller"));
  }

  // An id exported decomposed (u and a combining diaeresis, as macOS writes it): the letters
  // typed on a keyboard find it, and it opens.
  void realDialogFindsADecomposedIdByTheLettersTyped() {
    QTemporaryDir folder;
    QFile example(ExampleFile(QStringLiteral("umfrage.csv")));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QString path = folder.filePath(QStringLiteral("mac.csv"));
    QFile mac(path);
    QVERIFY(mac.open(QIODevice::WriteOnly));
    // CC 88 is the UTF-8 form of the combining diaeresis U+0308, which follows the plain u.
    mac.write(example.readAll().replace(";T03;", ";Mu\xCC\x88ller;"));
    mac.close();
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(path);
    QStringList shown;
    WhenModalShown([&](QWidget& modal) {
      auto* filter = modal.findChild<QLineEdit*>(QStringLiteral("PersonFilter"));
      auto* list = modal.findChild<QListWidget*>(QStringLiteral("PersonList"));
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), filter, kStateTimeout);
      QTest::keyClicks(filter, QStringLiteral("m"));
      // The key of a German keyboard, whose text keyClicks cannot send.
      QTest::sendKeyEvent(QTest::Click, filter, Qt::Key_Udiaeresis, QStringLiteral("\u00fc"),
                          Qt::NoModifier);
      for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden()) {
          shown << list->item(row)->text();
        }
      }
      QTest::keyClick(filter, Qt::Key_Return);
    });
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QCOMPARE(shown, QStringList{QStringLiteral("Mu\u0308ller")});
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    ExpectSheets(ExampleAnswers(QStringLiteral("T03")));
    // The search treats both spellings as equal, but the id itself is kept as the file spells it.
    QCOMPARE(SourceOfAnswers()->id, std::string("Mu\u0308ller"));
  }

#ifdef TIRAL_TEST_SAV
  // An SPSS data file: the dialog lists its ids without a choice of encoding, which the file
  // declares itself, and the person opens with the answers of its variables.
  void realDialogOpensAnSpssDataFile() {
    const Answers answers = ExampleAnswers(QStringLiteral("T03"));
    SavTable table{.fileLabel = {}, .encoding = {}, .variables = {}};
    table.variables.push_back({.name = "Kennung", .width = 8});
    table.variables.back().cells = {std::string("T01"), std::string("T02"),
                                    std::string("M\u00fcller")};
    for (const char* sheet : {"SE", "FE"}) {
      for (int item = 1; item <= 36; ++item) {
        // sheet is a char pointer, so it is compared through std::string; comparing two pointers
        // would compare addresses instead of letters.
        const int value =
            (sheet == std::string("SE") ? answers.se
                                        : answers.fe)[static_cast<std::size_t>(item - 1)];
        table.variables.push_back({.name = sheet + std::to_string(item)});
        // The first two persons answer 1 and 2 throughout and only the third has the answers of
        // T03, so opening the wrong row shows in the sheets.
        table.variables.back().cells = {1.0, 2.0, static_cast<double>(value)};
      }
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("umfrage.sav"));
    WriteSav(path.toStdString(), table);
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(path);
    // Starts as true, so that the check below fails if the handler does not get that far.
    bool encodingShown = true;
    QStringList ids;
    WhenModalShown([&](QWidget& modal) {
      // The box for the encoding still exists in the dialog and can be found; it is just not
      // visible.
      encodingShown = modal.findChild<QComboBox*>(QStringLiteral("PersonEncoding"))->isVisible();
      ids = ListedThenThirdOpened(modal);
    });
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QVERIFY(!encodingShown);
    QCOMPARE(ids, (QStringList{QStringLiteral("T01"), QStringLiteral("T02"),
                               QStringLiteral("M\u00fcller")}));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    ExpectSheets(answers);
  }
#endif

  void startsWithThePersonOfTheCommandLine() {
    StartFiles files;
    InputOptions forms;
    forms.selfPath = ExampleFile(QStringLiteral("selbst.csv")).toStdString();
    forms.otherPath = ExampleFile(QStringLiteral("fremd.csv")).toStdString();
    forms.idColumn = "Kennung";
    // No rater is given: T06 has a single row in the external form, so there is nothing to choose.
    files.person = StartPerson{forms, "T06", std::nullopt};
    QVERIFY(harness.Open(files));
    const Answers expected = ExampleAnswers(QStringLiteral("T06"));
    // The person may be opened some time after the window is shown, so the source is awaited
    // before the sheets are compared.
    QTRY_VERIFY_WITH_TIMEOUT(SourceOfAnswers().has_value(), kStateTimeout);
    ExpectSheets(expected);
    // One row comes from each of the two forms.
    QCOMPARE(SourceOfAnswers()->rows.size(), std::size_t{2});
    QVERIFY(harness.Form().FormCloseQuery());
  }

  void unknownPersonAtStartLeavesTheWindowEmpty() {
    StartFiles files;
    InputOptions table;
    table.tablePath = ExampleFile(QStringLiteral("umfrage.csv")).toStdString();
    table.idColumn = "Kennung";
    files.person = StartPerson{table, "P017", std::nullopt};
    // The window is created first and shown only after the answer is queued, because the error box
    // comes up during the start.
    harness.Create(files);
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    QVERIFY(harness.Show());
    // The queue becomes empty when the box has come and taken its answer; only then are the boxes
    // worth reading.
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes::PendingAnswers(), 0, kStateTimeout);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].text.startsWith(QStringLiteral("No person \"P017\" in umfrage.csv.")));
    QCOMPARE(FEINT[1], 2);
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 1), QString());
  }

  // --rater N: the Nth of the person's raters fills the FE sheet, the self-assessment the SE.
  void startsWithTheRaterOfTheCommandLine_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("rater");
    QTest::newRow("the first") << "T02" << 1;
    QTest::newRow("the fourth") << "T02" << 4;
    // T02 has eight raters, so this is the upper end of the range; rater 9 is refused in a later
    // test.
    QTest::newRow("the last") << "T02" << 8;
    QTest::newRow("the only supervisor") << "T06" << 1;
  }
  void startsWithTheRaterOfTheCommandLine() {
    QFETCH(QString, id);
    QFETCH(int, rater);
    const QList<ExampleRater> raters = ExampleRaters(id);
    // Guards the index below, also for the case that the example file could not be read.
    QVERIFY(raters.size() >= rater);
    QVERIFY(harness.Open(RatersAtStart(id, rater)));
    QTRY_VERIFY_WITH_TIMEOUT(SourceOfAnswers().has_value(), kStateTimeout);
    // Raters are counted from 1 and the list from 0, so rater 4 is raters[3].
    const ExampleRater& chosen = raters[rater - 1];
    ExpectSheets({ExampleAnswers(id).se, chosen.fe});
    const AnswerSource source = *SourceOfAnswers();
    QCOMPARE(source.id, id.toStdString());
    // The line in selbst.csv is taken from the source itself, so for that row only the file name
    // is checked. For the rater's row the line is compared with the one counted here.
    QCOMPARE(source.rows, (std::vector<SourceRow>{{"selbst.csv", source.rows[0].line},
                                                  {"fremd-mehrere.csv", chosen.line}}));
    QVERIFY(harness.Form().FormCloseQuery());
  }

  // Without --rater the person dialog lists the raters, with perspective and line; typing
  // filters, Return opens the one selected.
  void realDialogListsThePersonsRaters() {
    const QList<ExampleRater> raters = ExampleRaters(QStringLiteral("T02"));
    QCOMPARE(raters.size(), 8);
    // Only created for now; the handler has to be set before Show, since the start itself opens
    // the dialog.
    harness.Create(RatersAtStart(QStringLiteral("T02"), std::nullopt));
    QStringList listed;
    QString person;
    QString count;
    WhenModalShown([&](QWidget& modal) {
      QCOMPARE(modal.windowTitle(), QStringLiteral("Person aus Tabelle \u00f6ffnen"));
      person = modal.findChild<QLabel*>(QStringLiteral("PersonId"))->text();
      auto* list = modal.findChild<QListWidget*>(QStringLiteral("PersonList"));
      for (int row = 0; row < list->count(); ++row) {
        listed << list->item(row)->text();
      }
      auto* filter = modal.findChild<QLineEdit*>(QStringLiteral("PersonFilter"));
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), filter, kStateTimeout);
      // The one supervisor, by typing part of the perspective.
      QVERIFY(RealType(modal, QStringLiteral("vorg")));
      QVERIFY(FinishRealInput());
      // Real keys arrive some time after they are sent, so the text is awaited before the count is
      // read and Return follows.
      QTRY_COMPARE_WITH_TIMEOUT(filter->text(), QStringLiteral("vorg"), kStateTimeout);
      count = modal.findChild<QLabel*>(QStringLiteral("PersonCount"))->text();
      QVERIFY(RealKeys(modal, QStringLiteral("Return")));
    });
    QVERIFY(harness.Show());
    QTRY_VERIFY_WITH_TIMEOUT(SourceOfAnswers().has_value(), kStateTimeout);
    QStringList expected;
    for (int at = 0; at < raters.size(); ++at) {
      // The number shown is the one that --rater takes, so index 0 is listed as 1.
      expected << QStringLiteral("%1. %2, Zeile %3")
                      .arg(at + 1)
                      .arg(raters[at].perspective)
                      .arg(raters[at].line);
    }
    QCOMPARE(listed, expected);
    QCOMPARE(person, QStringLiteral("T02"));
    QCOMPARE(count, QStringLiteral("1 von 8 Beurteilungen"));
    // The supervisor is looked up in the rows read here, by the full perspective, and so
    // independently of what the dialog's filter matched.
    const auto supervisor =
        std::find_if(raters.begin(), raters.end(), [](const ExampleRater& rater) {
          return rater.perspective == QLatin1String("Vorgesetzte/r");
        });
    ExpectSheets({ExampleAnswers(QStringLiteral("T02")).se, supervisor->fe});
    // The row of the external form is the last one of the source, behind that of the
    // self-assessment.
    QCOMPARE(SourceOfAnswers()->rows.back().line, supervisor->line);
  }

  // A rater's row that cannot be read is listed, but cannot be chosen: the first that can be is
  // selected, and the filter that leaves only that row leaves nothing to open.
  void unreadableRaterIsListedButNotOpened() {
    QTemporaryDir folder;
    // The self-assessment is separated by commas and the external form by semicolons, so the
    // separator has to be found for each file on its own.
    QByteArray self = "Kennung";
    QByteArray other = "Kennung;Perspektive";
    for (int item = 1; item <= 36; ++item) {
      self += ",SE" + QByteArray::number(item);
      other += ";FE" + QByteArray::number(item);
    }
    self += "\nP1" + QByteArray(",3").repeated(36) + "\n";
    other += "\nP1;Kollege" + QByteArray(";9").repeated(36) + "\nP1;Kollegin" +
             QByteArray(";1").repeated(36) + "\n";
    StartFiles files = RatersAtStart(QStringLiteral("P1"), std::nullopt);
    // RatersAtStart has set the example files. Just the paths are replaced; the names of the id
    // and perspective columns stay, and the headers above use them.
    files.person->tables.selfPath = WriteFile(folder, QStringLiteral("s.csv"), self).toStdString();
    files.person->tables.otherPath =
        WriteFile(folder, QStringLiteral("o.csv"), other).toStdString();
    harness.Create(files);
    QStringList listed;
    QString selected;
    // Starts as true, so a handler that stops early makes the check below fail.
    bool openable = true;
    WhenModalShown([&](QWidget& modal) {
      auto* list = modal.findChild<QListWidget*>(QStringLiteral("PersonList"));
      for (int row = 0; row < list->count(); ++row) {
        listed << list->item(row)->text();
      }
      // Read before anything is typed, so this is the selection the dialog makes by itself: it
      // skips the first row.
      selected = list->currentItem()->text();
      auto* filter = modal.findChild<QLineEdit*>(QStringLiteral("PersonFilter"));
      // Of the two labels only that of the unreadable row contains this word, so the filter hides
      // the row that could be opened, and Return must have nothing to act on.
      QTest::keyClicks(filter, QStringLiteral("lesbar"));
      QTest::keyClick(filter, Qt::Key_Return);
      openable = modal.findChild<QPushButton*>()->isEnabled() && modal.isVisible();
      // Closes the dialog without a choice, so that the start can go on.
      QTest::keyClick(filter, Qt::Key_Escape);
    });
    QVERIFY(harness.Show());
    // Waits until the dialog has been seen and is gone again. Without the first condition the wait
    // could end before the dialog has opened.
    QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty() && QApplication::activeModalWidget() == nullptr,
                             kStateTimeout);
    QCOMPARE(listed, (QStringList{QStringLiteral("1. Zeile 2: nicht lesbar"),
                                  QStringLiteral("2. Kollegin, Zeile 3")}));
    QCOMPARE(selected, QStringLiteral("2. Kollegin, Zeile 3"));
    QVERIFY(!openable);
    // Opening the second rater would have put 1 here; 2 is the preset.
    QCOMPARE(FEINT[1], 2);
    QVERIFY(!SourceOfAnswers().has_value());
  }

  // No rater chosen, or one the person does not have, or several raters without --raters: the
  // window starts empty; the message says why, and how to choose.
  void noRaterChosenLeavesTheWindowEmpty_data() {
    QTest::addColumn<bool>("raters");
    QTest::addColumn<int>("rater");  // 0: the dialog, cancelled
    QTest::addColumn<QString>("message");
    QTest::newRow("dialog cancelled") << true << 0 << QString();
    QTest::newRow("beyond the raters")
        << true << 9 << "\"T02\" has 8 raters in fremd-mehrere.csv; there is no rater 9.";
    QTest::newRow("without --raters")
        << false << 0
        << "\"T02\": \"T02\" appears 8 times in the external assessments; with --raters the "
           "window lists the person's raters to choose one, and --rater N opens the Nth of them.";
  }
  void noRaterChosenLeavesTheWindowEmpty() {
    QFETCH(bool, raters);
    QFETCH(int, rater);
    QFETCH(QString, message);
    // In the data, 0 means that no rater is named on the command line.
    harness.Create(RatersAtStart(QStringLiteral("T02"),
                                 rater == 0 ? std::nullopt : std::optional<int>(rater), raters));
    // Just one of the two queues is filled. An empty message stands for the dialog, which is
    // cancelled; otherwise an error box comes in its place.
    if (message.isEmpty()) {
      PersonChooser::SetNextRater(std::nullopt);
    } else {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    }
    QVERIFY(harness.Show());
    // The sum becomes 0 when the one queued answer has been used, whichever queue it was in.
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes::PendingAnswers() + PersonChooser::PendingRaters(), 0,
                              kStateTimeout);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
      // Here the whole text is compared, so nothing may stand before the reason.
      QCOMPARE(boxes[0].text, message + kError);
    }
    QCOMPARE(FEINT[1], 2);
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 1), QString());
    QVERIFY(!SourceOfAnswers().has_value());
  }

  // Norms made under one regional setting read under another with the symbols given.
  void numberSymbolsOfTheCommandLineStay() {
    QVERIFY(harness.Open());
    harness.Form().UseNumberSymbols({',', '.'});
    // The event is sent after the symbols are given. If the window took its symbols from the
    // locale again at this point, the given ones would be lost before the norms are read.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&harness.Form(), &change);
    FileChoice::SetNextFileName(ExampleFile(QStringLiteral("normen-dezimalkomma.txt")));
    Trigger(QStringLiteral("Normtabelleeinlesen"));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    // With the comma as the decimal sign, the first SE mean is read as 28.5.
    QCOMPARE(SENORM[1][kMeanColumn], 28.5);
  }

 private:
  // The ids the person dialog lists; then the third is chosen and opened with Return.
  static QStringList ListedThenThirdOpened(QWidget& modal) {
    // The list needs at least three entries. The ids are collected before Return, because that key
    // closes the dialog.
    auto* list = modal.findChild<QListWidget*>(QStringLiteral("PersonList"));
    QStringList ids;
    for (int row = 0; row < list->count(); ++row) {
      ids << list->item(row)->text();
    }
    // Row 2 is the third entry, and in the tables of the tests that call this it carries the
    // answers of T03, whatever the id looks like.
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    return ids;
  }

  void Trigger(const QString& name) const {
    // The command is found by its object name. The call comes back after the dialogs of the
    // command have closed, so the callers can compare results at once.
    harness.Form().findChild<QAction*>(name)->trigger();
  }

  void ExpectSheets(const Answers& expected) const {
    // Besides the two globals, the FE grid must show its X in the column of the expected answer,
    // so a sheet that was read but not drawn is noticed. A failed comparison returns from this
    // helper alone, and the calling test goes on.
    for (int item = 1; item <= 36; ++item) {
      const auto index = static_cast<std::size_t>(item - 1);
      QCOMPARE(SEINT[item], expected.se[index]);
      QCOMPARE(FEINT[item], expected.fe[index]);
      QCOMPARE(harness.Grid(QStringLiteral("StringGridFE"))
                   .CellText(AnswerColumn(expected.fe[index]), item),
               QStringLiteral("X"));
    }
  }

  WindowHarness harness;
};

QTEST_MAIN(PersonFromTableTest)
#include "person_from_table_test.moc"
