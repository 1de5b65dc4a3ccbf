#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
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
  std::array<int, 36> se{};
  std::array<int, 36> fe{};
};

QStringList RowOf(const QString& form, const QString& id) {
  QFile file(ExampleFile(form));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  for (const QByteArray& line : file.readAll().split('\n')) {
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
    answers.se[static_cast<std::size_t>(item - 1)] = self.value(item).toInt();
    answers.fe[static_cast<std::size_t>(item - 1)] = other.value(item + 1).toInt();
  }
  return answers;
}

const QString kError = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");

}  // namespace

// "Person aus &Tabelle öffnen" and --person: one person of a survey export replaces the
// sheets, as a profile file does.
class PersonFromTableTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    QCOMPARE(PersonChooser::PendingChoices(), 0);
    harness.Close();
  }

  void menuOpensThePersonChosen() {
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(ExampleFile(QStringLiteral("umfrage.csv")));
    PersonChooser::SetNextChoice(PersonChoice{"Kennung", "T03"});
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QCOMPARE(FileChoice::TakeRequests(), QList<FileDialogKind>{FileDialogKind::Open});
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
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
    harness.ClickCell(QStringLiteral("StringGridFE"), 2, 1);
    QVERIFY(!SourceOfAnswers().has_value());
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
      PersonChooser::SetNextChoice(std::nullopt);
    } else {
      FileChoice::SetNextFileName(std::nullopt);
    }
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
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
    PersonChooser::SetNextChoice(PersonChoice{"Kennung", id.toStdString()});
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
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
    WhenModalShown([&](QWidget& modal) {
      auto* dialog = qobject_cast<QDialog*>(&modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Person aus Tabelle \u00f6ffnen"));
      column = dialog->findChild<QComboBox*>(QStringLiteral("PersonIdColumn"))->currentText();
      auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("PersonFilter"));
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("PersonList"));
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), filter, kStateTimeout);
      QTest::keyClicks(filter, QStringLiteral("t0"));
      QTest::keyClick(filter, Qt::Key_Down);
      QTest::keyClick(filter, Qt::Key_Down);
      QTest::keyClick(filter, Qt::Key_Up);
      chosen = list->currentItem()->text();
      QTest::keyClicks(filter, QStringLiteral("4"));
      for (int row = 0; row < list->count(); ++row) {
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
      ids = ListedThenThirdOpened(modal);
    });
    Trigger(QStringLiteral("PersonausTabelleoeffnen"));
    QCOMPARE(ids.size(), 6);
    QCOMPARE(ids.front(), QStringLiteral("2024-05-02 10:15"));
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
    QCOMPARE(ids.value(2), QStringLiteral("M\u00fcller"));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    ExpectSheets(ExampleAnswers(QStringLiteral("T03")));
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
        const int value =
            (sheet == std::string("SE") ? answers.se
                                        : answers.fe)[static_cast<std::size_t>(item - 1)];
        table.variables.push_back({.name = sheet + std::to_string(item)});
        table.variables.back().cells = {1.0, 2.0, static_cast<double>(value)};
      }
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("umfrage.sav"));
    WriteSav(path.toStdString(), table);
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(path);
    bool encodingShown = true;
    QStringList ids;
    WhenModalShown([&](QWidget& modal) {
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
    files.person = StartPerson{forms, "T06"};
    QVERIFY(harness.Open(files));
    const Answers expected = ExampleAnswers(QStringLiteral("T06"));
    QTRY_VERIFY_WITH_TIMEOUT(SourceOfAnswers().has_value(), kStateTimeout);
    ExpectSheets(expected);
    QCOMPARE(SourceOfAnswers()->rows.size(), std::size_t{2});
    QVERIFY(harness.Form().FormCloseQuery());
  }

  void unknownPersonAtStartLeavesTheWindowEmpty() {
    StartFiles files;
    InputOptions table;
    table.tablePath = ExampleFile(QStringLiteral("umfrage.csv")).toStdString();
    table.idColumn = "Kennung";
    files.person = StartPerson{table, "P017"};
    harness.Create(files);
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    QVERIFY(harness.Show());
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes::PendingAnswers(), 0, kStateTimeout);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].text.startsWith(QStringLiteral("No person \"P017\" in umfrage.csv.")));
    QCOMPARE(FEINT[1], 2);
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 1), QString());
  }

  // Norms made under one regional setting read under another with the symbols given.
  void numberSymbolsOfTheCommandLineStay() {
    QVERIFY(harness.Open());
    harness.Form().UseNumberSymbols({',', '.'});
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&harness.Form(), &change);
    FileChoice::SetNextFileName(ExampleFile(QStringLiteral("normen-dezimalkomma.txt")));
    Trigger(QStringLiteral("Normtabelleeinlesen"));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    QCOMPARE(SENORM[1][kMeanColumn], 28.5);
  }

 private:
  // The ids the person dialog lists; then the third is chosen and opened with Return.
  static QStringList ListedThenThirdOpened(QWidget& modal) {
    auto* list = modal.findChild<QListWidget*>(QStringLiteral("PersonList"));
    QStringList ids;
    for (int row = 0; row < list->count(); ++row) {
      ids << list->item(row)->text();
    }
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    return ids;
  }

  void Trigger(const QString& name) const {
    harness.Form().findChild<QAction*>(name)->trigger();
  }

  void ExpectSheets(const Answers& expected) const {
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
